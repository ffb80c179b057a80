// The final cells of the component rows of the 2020 composition, written by
// the rule every composition shares (calc_shared/final_cells.h).
#include <string>
#include <vector>

#include "calc_shared/final_cells.h"
#include "composition_stages.h"
#include "korvel/cp1251.h"

namespace korvel::composition2020 {
namespace {

std::vector<composition::FinalRowCells> RowCells(CompositionRun& run)
{
    std::vector<composition::FinalRowCells> cells;
    for (INFORM_REPORT_CALC_2020_ONECOMP& row : run.Report.Rows)
        cells.push_back({&row.MeanText, &row.MolarText, run.Rules.FourDecimalCell ? &row.Molar4Text : nullptr,
                         &row.VolumeText, &row.MassText});
    return cells;
}

composition::FinalCellRules CellRules(const CompositionRun& run)
{
    return {.Texts = run.Texts,
            .PassportPasses = run.PassportPasses(),
            .CustomerReport = run.Passport == kCustomerReport,
            .Sum100Percent = run.Other.Sum100Percent != 0,
            .NumDigit = run.Record.NumDigit};
}

}  // namespace

void WriteFinalCells(CompositionRun& run, const Fractions& fractions)
{
    const std::vector<composition::FinalRowCells> cells = RowCells(run);
    const composition::FinalCellRules rules = CellRules(run);
    for (int i = 0; i < run.Input.Count; ++i)
        composition::WriteFinalRowCells(cells[i], rules, run.Components[i].Mean, run.Components[i].U,
                                        fractions.Volume[i], fractions.Mass[i]);
    composition::MakeUpTo100(cells, run.MethaneRow(), rules);
}

void ShowExcludedValues(CompositionRun& run, const INFORM_REPORT_CALC_ZERO& zero)
{
    for (std::size_t e = 0; e < run.Excluded.size(); ++e) {
        INFORM_REPORT_CALC_2020_ONECOMP& row = run.Report.Rows[run.Excluded[e].Index];
        SetFieldText(row.MolarText, FieldText(zero.MolarText[e]));
        SetFieldText(row.VolumeText, FieldText(zero.VolumeText[e]));
        SetFieldText(row.MassText, FieldText(zero.MassText[e]));
    }
}

void AdjustVolumeAndMass(CompositionRun& run) { composition::MakeVolumeAndMassUpTo100(RowCells(run), run.MethaneRow()); }

}  // namespace korvel::composition2020
