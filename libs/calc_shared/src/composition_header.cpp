// The header of the composition report: set up at the start with the rows of
// the calibration gases, given its totals in the passport passes, and
// completed with the remarks at the end.
#include "calc_shared/final_cells.h"
#include "composition_stages.h"
#include "korvel/calc_input.h"
#include "korvel/cp1251.h"

namespace korvel::composition2020 {
namespace {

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
    run.Report.Header.Averaging = 0;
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
    const int gasComponents = GasComponentCount(run.Record);
    header.CompCount = run.Input.Count;
    header.GasCount = static_cast<std::int32_t>(run.Gases.size());
    header.GsoCount = gasComponents;
    header.Method = run.Rules.Method;
    SetAveraging(run);
    run.Report.Begin();
    for (const TYPE_DATA_GSO* gas : run.Gases)
        for (int q = 0; q < gasComponents; ++q) run.Report.Append(GasRow(run, *gas, q));
    run.Report.StartRows(run.Input.Count);
}

void RefuseInput(CompositionRun& run)
{
    run.Report.Header.Method = run.Rules.Method;
    run.Report.Begin();
}

void WriteTotals(CompositionRun& run, const Fractions& fractions)
{
    INFORM_REPORT_CALC_2020& header = run.Report.Header;
    const GroupMasses groups = run.Hooks.GroupMassConc != nullptr ? *run.Hooks.GroupMassConc : GroupMasses{};
    composition::PassportTotals totals{.VolumeSum = fractions.VolumeSum,
                                       .MassSum = fractions.MassSum,
                                       .ChromSum = {run.ChromSum[0], run.ChromSum[1]}};
    for (const ComponentResult& component : run.Components) totals.MeanSum += component.MeanBefore;
    composition::WritePassportTotals({header.SumText, header.ChromSumText, header.GroupMassConcText}, totals,
                                     groups, run.Rules.SumPrecision, run.Rules.GroupPrecision);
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
    SetFieldText(header.RemarkDeviation, CompositionRemarks::SlotText(remarks.Deviation));
    SetFieldText(header.RemarkDiscrepancy, CompositionRemarks::SlotText(remarks.Discrepancy));
    // Method A leaves the lower-bound slot as found (the run's remark on the real gas).
    if (run.Rules.LowerBoundA) SetFieldText(header.RemarkLowerBoundA, CompositionRemarks::SlotText(remarks.LowerBoundA));
    SetFieldText(header.RemarkNoUncertainty, CompositionRemarks::SlotText(remarks.NoUncertainty));
    SetFieldText(header.RemarkMetrology, CompositionRemarks::MetrologyText(run.MetrologyFailed));
    // The remark found in the exclusion slot (the 2008 worker's list, or the
    // first call's remark of a passport run) moves to the slot before it. A
    // calculation that leaves no trace out leaves the slot to the property
    // routines' remark on components without an uncertainty.
    if (run.Rules.ExcludeTraces) {
        SetFieldText(header.PropRemark3, FieldText(header.RemarkExcluded));
        SetFieldText(header.RemarkExcluded, CompositionRemarks::SlotText(remarks.Excluded));
    }
    header.OutOfRange = outOfRange;
    report.WriteHeader();
}

}  // namespace korvel::composition2020
