// The header of the composition report: set up at the start with the rows of
// the calibration gases, given its totals in the passport passes, and
// completed with the remarks at the end.
#include <algorithm>
#include <array>

#include "composition_stages.h"
#include "group_mass_conc.h"
#include "korvel/calc_input.h"
#include "korvel/cp1251.h"
#include "method_data.h"

namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE {
namespace {

constexpr int kMinGases = 2;
constexpr int kMaxGases = 6;

// The calibration gases of the run in order, up to the first that is missing:
// gas 1 of the record, gas 2 of TYPE_OTHER_DLL, gases 3..GsoCount of TYPE_OTHER_GRAD.
std::vector<const TYPE_DATA_GSO*> CalibrationGases(const CompositionRun& run)
{
    const TYPE_OTHER_GRAD* grad = run.Grad;
    const std::int32_t gsoCount = grad ? grad->GsoCount : kMinGases;  // a copy: the field is packed
    const int count = std::clamp<int>(gsoCount, kMinGases, kMaxGases);
    std::array<const TYPE_DATA_GSO*, kMaxGases> all = {run.Record.Gso, run.Other.Gso2};
    for (int g = kMinGases; grad && g < kMaxGases; ++g) all[g] = grad->Gso[g - kMinGases];
    std::vector<const TYPE_DATA_GSO*> gases;
    for (int g = 0; g < count && all[g] != nullptr; ++g) gases.push_back(all[g]);
    return gases;
}

INFORM_REPORT_GRADMIX_ONECOMP GasRow(const CompositionRun& run, const TYPE_DATA_GSO& gas, int q)
{
    INFORM_REPORT_GRADMIX_ONECOMP row{};
    SetFieldText(row.Name, FieldText(gas.Name[q]));
    if (gas.Conc[q] == 0) {
        CellTexts::Empty(row.ConcText);
        CellTexts::Empty(row.UncText);
    } else {
        run.Texts.Value(row.ConcText, gas.Conc[q]);
        run.Texts.Value(row.UncText, gas.Unc[q]);
    }
    return row;
}

void SetAveraging(CompositionRun& run)
{
    if (run.Input.ChromatogramCount() <= 1 || run.Input.MethaneIndex != kMethaneByAnalysis) return;
    run.Report.Header.Averaging = 1;
    SetFieldText(run.Report.Header.AveragingText,
                 Utf8ToCp1251(run.Other.TypeNorm ? "пошаговая" : "по среднему"));
}

}  // namespace

void BeginReport(CompositionRun& run)
{
    INFORM_REPORT_CALC_2020& header = run.Report.Header;
    if (run.PassportPasses()) run.Report.ReadHeaderBack();
    const std::vector<const TYPE_DATA_GSO*> gases = CalibrationGases(run);
    const int gasComponents = GasComponentCount(run.Record);
    header.CompCount = run.Input.Count;
    header.GasCount = static_cast<std::int32_t>(gases.size());
    header.GsoCount = gasComponents;
    header.Method = static_cast<std::uint8_t>(MethodConstant - 2);
    SetAveraging(run);
    run.Report.Begin();
    for (const TYPE_DATA_GSO* gas : gases)
        for (int q = 0; q < gasComponents; ++q) run.Report.Append(GasRow(run, *gas, q));
    run.Report.StartRows(run.Input.Count);
}

void WriteTotals(CompositionRun& run, const Fractions& fractions)
{
    INFORM_REPORT_CALC_2020& header = run.Report.Header;
    double meanSum = 0;
    for (const ComponentResult& component : run.Components) meanSum += component.MeanBefore;
    CellTexts::Fixed(header.SumText[0], meanSum, 3);
    CellTexts::Fixed(header.SumText[1], fractions.VolumeSum, 3);
    CellTexts::Fixed(header.SumText[2], fractions.MassSum, 3);
    CellTexts::Fixed(header.ChromSumText[0], run.ChromSum[0], 2);
    CellTexts::Fixed(header.ChromSumText[1], run.ChromSum[1], 2);
    CellTexts::Fixed(header.ChromSumText[2], meanSum, 2);
    constexpr int kGroupDecimals[] = {2, 2, 3, 3};  // C3+, C3-C4, C5+, C6+
    for (int group = 0; group < kHydrocarbonGroupCount; ++group)
        CellTexts::Fixed(header.GroupMassConcText[group], GroupMassConc[group] * 1000, kGroupDecimals[group]);
}

void CompleteHeader(CompositionRun& run)
{
    CompositionReport& report = run.Report;
    INFORM_REPORT_CALC_2020& header = report.Header;
    const CompositionRemarks& remarks = run.Remarks;
    // The property routines may have rewritten parts of the header in the
    // stream; the flag set while the rows were computed is kept.
    const std::uint8_t outOfRange = header.OutOfRange;
    report.ReadHeaderBack();
    SetFieldText(header.RemarkNoNormData, CompositionRemarks::SlotText(remarks.NoData));
    SetFieldText(header.RemarkOutOfRange, CompositionRemarks::SlotText(remarks.OutOfRange));
    SetFieldText(header.RemarkDeviation, "");  // method C checks no deviation
    SetFieldText(header.RemarkDiscrepancy, CompositionRemarks::SlotText(remarks.Discrepancy));
    SetFieldText(header.RemarkNoUncertainty, CompositionRemarks::SlotText(remarks.NoUncertainty));
    SetFieldText(header.RemarkMetrology, CompositionRemarks::MetrologyText(run.MetrologyFailed()));
    // The remark found in the exclusion slot (the 2008 worker's list, or the
    // first call's remark of a passport run) moves to the slot before it.
    SetFieldText(header.PropRemark3, FieldText(header.RemarkExcluded));
    SetFieldText(header.RemarkExcluded, CompositionRemarks::SlotText(remarks.Excluded));
    header.OutOfRange = outOfRange;
    report.WriteHeader();
}

}  // namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE
