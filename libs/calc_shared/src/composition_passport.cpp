// Passport type 5: a block after the excluded components with a second
// uncertainty estimate per component (by Appendix A of GOST 31371.7-2020 for
// the components outside their measuring range), its rows, and the
// properties computed with that estimate.
#include <cstring>

#include "composition_stages.h"
#include "korvel/cp1251.h"

namespace korvel::composition2020 {
namespace {

constexpr double kLimitFactor = 1.4;

bool HasNumber(const char (&cell)[15]) { return FieldText(cell) != kNoNumber; }

INFORM_REPORT_PASSPORT3_ONECOMP PassportRow(CompositionRun& run, int i)
{
    const INFORM_REPORT_CALC_2020_ONECOMP& source = run.Report.Rows[i];
    const ComponentResult& result = run.Components[i];
    const CellTexts& texts = run.Texts;
    INFORM_REPORT_PASSPORT3_ONECOMP row{};
    std::memcpy(row.Name, source.Name, sizeof row.Name);
    std::memcpy(row.MeanText, source.MeanText, sizeof row.MeanText);
    std::memcpy(row.DiffText, source.DiffText, sizeof row.DiffText);
    std::memcpy(row.NormText, source.NormText, sizeof row.NormText);
    row.DiscrepancyFlag = source.DiscrepancyFlag;
    CellTexts::Empty(row.UncText);
    CellTexts::Empty(row.RelUncText);
    // A component without a second estimate (no uncertainty, or no certified
    // value to base Appendix A on) keeps its cells empty.
    const double u = result.SecondU;
    if (u == 0) return row;
    if (texts.DigitNoGost()) texts.Value(row.UncText, u);
    else CellTexts::ByUncertainty(row.UncText, u, u);
    CellTexts::Fixed(row.RelUncText, result.Relative, 2);
    if (HasNumber(source.DiffText) && !HasNumber(source.NormText)) {
        const double limit = kLimitFactor * u;
        texts.Spread(row.NormText, limit);
        row.DiscrepancyFlag = limit < result.Range ? 1 : 0;
        if (row.DiscrepancyFlag) run.Remarks.Discrepancy.Append(run.Input.Name(i));
    }
    return row;
}

}  // namespace

void WritePassportBlock(CompositionRun& run, const PropertyPair& first)
{
    INFORM_REPORT_PASSPORT3 block{};
    const std::size_t position = run.Report.Append(block);
    const bool secondEstimate = !run.Remarks.OutOfRange.Empty() || !run.Remarks.Deviation.Empty();
    if (secondEstimate && run.Input.ChromatogramCount() > 1) {
        for (int i = 0; i < run.Input.Count; ++i) run.Report.Append(PassportRow(run, i));
        block.RowCount = run.Input.Count;
        SetFieldText(block.RemarkAppendixA, CompositionRemarks::SlotText(run.Remarks.AppendixA));
        SetFieldText(block.RemarkFewMeasurements, CompositionRemarks::SlotText(run.Remarks.FewMeasurements));
        SetFieldText(block.RemarkDiscrepancy, CompositionRemarks::SlotText(run.Remarks.Discrepancy));
        SetFieldText(block.RemarkLowerBoundA, CompositionRemarks::SlotText(run.Remarks.LowerBoundA));
        SetFieldText(block.RemarkMetrology, CompositionRemarks::MetrologyText(run.MetrologyFailed));
        run.Report.WriteAt(position, block);
    }
    SecondEstimatePass(run, first).AppendTo(run.Report);
}

}  // namespace korvel::composition2020
