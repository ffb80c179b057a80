// The final cells of a composition's component rows and the adjustments that
// make a column add up to 100.
#include "calc_shared/final_cells.h"

#include <string>

#include "korvel/calc_input.h"
#include "korvel/cp1251.h"
#include "korvel/number_text.h"

namespace korvel::composition {
namespace {

constexpr int kFourDecimals = 4;
constexpr int kPassportDecimals = 3;
constexpr double kHundred = 100;

double Number(const char (&cell)[15]) { return ParseDecimal(std::string(FieldText(cell))); }

using CellOf = Cell FinalRowCells::*;

// The sum of the numbers in one cell of every row.
double ColumnSum(std::span<const FinalRowCells> rows, CellOf cell)
{
    double sum = 0;
    for (const FinalRowCells& row : rows)
        if (row.*cell != nullptr) sum += Number(*(row.*cell));
    return sum;
}

// What the methane row's cell must read for its column to add up to 100.
double HundredShare(std::span<const FinalRowCells> rows, int methane, CellOf cell)
{
    return kHundred - ColumnSum(rows, cell) + Number(*(rows[methane].*cell));
}

void TotalText(char* cell, double v, int significant, int decimals)
{
    CopyCellText(cell, Fixed(v, significant, decimals));
}

}  // namespace

void WriteFinalRowCells(const FinalRowCells& cells, const FinalCellRules& rules, double mean, double u, double volume,
                        double mass)
{
    const CellTexts& texts = rules.Texts;
    const std::pair<char*, double> fractionCells[] = {{*cells.Volume, volume}, {*cells.Mass, mass}};
    if (cells.Molar4 != nullptr) CellTexts::Fixed(*cells.Molar4, mean, kFourDecimals);
    if (texts.DigitNoGost()) {
        texts.Adjustable(*cells.Molar, mean);
        for (auto [cell, fraction] : fractionCells) texts.Adjustable(cell, fraction);
        return;
    }
    if (u == 0) {
        texts.Value(*cells.Molar, mean);
        if (cells.Molar4 != nullptr) texts.Value(*cells.Molar4, mean);
    } else {
        CellTexts::ByUncertainty(*cells.Molar, mean, u);
    }
    for (auto [cell, fraction] : fractionCells) {
        if (rules.PassportPasses) CellTexts::Fixed(cell, fraction, kPassportDecimals);
        else if (u == 0) texts.Value(cell, fraction);
        else CellTexts::ByUncertainty(cell, fraction, mean == 0 ? 0 : fraction * u / mean);
    }
}

void MakeUpTo100(std::span<const FinalRowCells> rows, int methane, const FinalCellRules& rules)
{
    if (methane < 0 || methane >= static_cast<int>(rows.size())) return;
    const FinalRowCells& row = rows[methane];
    if (rules.CustomerReport && row.Molar4 != nullptr && Number(*row.Molar4) != 0)
        CellTexts::Fixed(*row.Molar4, HundredShare(rows, methane, &FinalRowCells::Molar4), kFourDecimals);
    if (rules.Sum100Percent && Number(*row.Molar) != 0)
        CellTexts::Fixed(*row.Mean, HundredShare(rows, methane, &FinalRowCells::Molar), rules.NumDigit);
}

void MakeVolumeAndMassUpTo100(std::span<const FinalRowCells> rows, int methane)
{
    if (methane < 0 || methane >= static_cast<int>(rows.size())) return;
    for (CellOf cell : {&FinalRowCells::Volume, &FinalRowCells::Mass})
        CellTexts::Fixed(*(rows[methane].*cell), HundredShare(rows, methane, cell), kPassportDecimals);
}

int MethaneRowOf(const TYPE_DATA_ALL_DLL& record, std::span<const std::string_view> names, bool last)
{
    const ComponentTableView table = ComponentTableView::Of2008(record);
    constexpr int kMethaneTableRow = 0;
    int methane = -1;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!table.NameMatches(kMethaneTableRow, names[i])) continue;
        methane = static_cast<int>(i);
        if (!last) break;
    }
    return methane;
}

void WritePassportTotals(const PassportTotalCells& cells, const PassportTotals& totals, const GroupMasses& groups,
                         int sumPrecision, int groupPrecision)
{
    TotalText(cells.SumText[0], totals.MeanSum, sumPrecision, 3);
    TotalText(cells.SumText[1], totals.VolumeSum, sumPrecision, 3);
    TotalText(cells.SumText[2], totals.MassSum, sumPrecision, 3);
    TotalText(cells.ChromSumText[0], totals.ChromSum[0], sumPrecision, 2);
    TotalText(cells.ChromSumText[1], totals.ChromSum[1], sumPrecision, 2);
    TotalText(cells.ChromSumText[2], totals.MeanSum, sumPrecision, 2);
    constexpr int kGroupDecimals[] = {2, 2, 3, 3};  // C3+, C3-C4, C5+, C6+
    for (int group = 0; group < kHydrocarbonGroupCount; ++group)
        TotalText(cells.GroupMassConcText[group], groups[group] * 1000, groupPrecision, kGroupDecimals[group]);
}

}  // namespace korvel::composition
