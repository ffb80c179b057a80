// The final cells of the component rows: the molar fraction of the
// composition, its volume and mass fractions and the four-decimal molar
// fraction, and the adjustments on the methane row that make a column add up
// to exactly 100.
#include <string>
#include <utility>

#include "composition_stages.h"
#include "korvel/cp1251.h"

namespace korvel::composition2020 {
namespace {

using RowCell = char (INFORM_REPORT_CALC_2020_ONECOMP::*)[15];

constexpr int kFourDecimals = 4;
constexpr int kPassportDecimals = 3;
constexpr double kHundred = 100;

double Number(const char (&cell)[15]) { return ParseDecimal(std::string(FieldText(cell))); }

void FinalCells(CompositionRun& run, int i, const Fractions& fractions)
{
    const ComponentResult& result = run.Components[i];
    INFORM_REPORT_CALC_2020_ONECOMP& row = run.Report.Rows[i];
    const CellTexts& texts = run.Texts;
    const double m = result.Mean;
    const double u = result.U;
    const std::pair<char*, double> fractionCells[] = {{row.VolumeText, fractions.Volume[i]},
                                                      {row.MassText, fractions.Mass[i]}};
    const bool fourDecimals = run.Rules.FourDecimalCell;
    if (fourDecimals) CellTexts::Fixed(row.Molar4Text, m, kFourDecimals);
    if (texts.DigitNoGost()) {
        texts.Adjustable(row.MolarText, m);
        for (auto [cell, fraction] : fractionCells) texts.Adjustable(cell, fraction);
        return;
    }
    if (u == 0) {
        texts.Value(row.MolarText, m);
        if (fourDecimals) texts.Value(row.Molar4Text, m);
    } else {
        CellTexts::ByUncertainty(row.MolarText, m, u);
    }
    for (auto [cell, fraction] : fractionCells) {
        if (run.PassportPasses()) CellTexts::Fixed(cell, fraction, kPassportDecimals);
        else if (u == 0) texts.Value(cell, fraction);
        else CellTexts::ByUncertainty(cell, fraction, m == 0 ? 0 : fraction * u / m);
    }
}

// The sum of the numbers in one cell of every row.
double ColumnSum(const CompositionRun& run, RowCell cell)
{
    double sum = 0;
    for (const INFORM_REPORT_CALC_2020_ONECOMP& row : run.Report.Rows) sum += Number(row.*cell);
    return sum;
}

// The text that makes the column of `cell` add up to 100 on the methane row.
double HundredShare(const CompositionRun& run, int methane, RowCell cell)
{
    return kHundred - ColumnSum(run, cell) + Number(run.Report.Rows[methane].*cell);
}

}  // namespace

void WriteFinalCells(CompositionRun& run, const Fractions& fractions)
{
    for (int i = 0; i < run.Input.Count; ++i) FinalCells(run, i, fractions);
    const int methane = run.MethaneRow();
    if (methane < 0) return;
    INFORM_REPORT_CALC_2020_ONECOMP& row = run.Report.Rows[methane];
    if (run.Passport == kCustomerReport && Number(row.Molar4Text) != 0)
        CellTexts::Fixed(row.Molar4Text, HundredShare(run, methane, &INFORM_REPORT_CALC_2020_ONECOMP::Molar4Text),
                         kFourDecimals);
    if (run.Other.Sum100Percent && Number(row.MolarText) != 0)
        CellTexts::Fixed(row.MeanText, HundredShare(run, methane, &INFORM_REPORT_CALC_2020_ONECOMP::MolarText),
                         run.Record.NumDigit);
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

void AdjustVolumeAndMass(CompositionRun& run)
{
    const int methane = run.MethaneRow();
    if (methane < 0) return;
    for (RowCell cell : {&INFORM_REPORT_CALC_2020_ONECOMP::VolumeText, &INFORM_REPORT_CALC_2020_ONECOMP::MassText})
        CellTexts::Fixed(run.Report.Rows[methane].*cell, HundredShare(run, methane, cell), kPassportDecimals);
}

}  // namespace korvel::composition2020
