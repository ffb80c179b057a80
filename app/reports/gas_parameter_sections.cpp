// The shared parts of the gas-parameter tables.
#include "reports/gas_parameter_sections.h"

#include <array>
#include <string>

#include "reports/report_blocks.h"

namespace korvel::reports {
namespace {

// Indexed by ideal-gas slot 0..12; slot 2 has an empty caption, and real-gas slots reach these
// captions through kRealGasSlotOffset.
constexpr std::array<std::string_view, 13> kIdealSlotCaptions = {
    "Молярная масса, г/моль",
    "Коэффициент сжимаемости",
    "",
    "Молярная теплота сгорания высшая, кДж/моль",
    "Молярная теплота сгорания низшая, кДж/моль",
    "Массовая теплота сгорания высшая, МДж/кг",
    "Массовая теплота сгорания низшая, МДж/кг",
    "Объемная теплота сгорания высшая, МДж/м3",
    "Объемная теплота сгорания низшая, МДж/м3",
    "Плотность относительная",
    "Плотность, кг/м3",
    "Число Воббе высшее, МДж/м3",
    "Число Воббе низшее, МДж/м3",
};
// Slots 13..22 hold the real gas's figures of slots 3..12.
constexpr int kRealGasSlotOffset = 10;
constexpr int kLastIdealSlot = 12;

// Rows 0-3 caption the ideal-gas kcal rows and 4-7 the real-gas ones, the same four figures in
// each half.
constexpr std::array<std::string_view, 8> kKcalCaptions = {
    "Объемная теплота сгорания высшая, ккал/м3", "Объемная теплота сгорания низшая, ккал/м3",
    "Число Воббе высшее, кКал/м3",               "Число Воббе низшее, кКал/м3",
    "Объемная теплота сгорания высшая, ккал/м3", "Объемная теплота сгорания низшая, ккал/м3",
    "Число Воббе высшее, ккал/м3",               "Число Воббе низшее, ккал/м3",
};

// Leaves the style regular, so the rows appended after a section line are not bold.
void AppendSection(RtfDocument& document, std::string_view name)
{
    document.SetStyle(kBoldUnderline);
    document.AppendLine(Cp1251(name) + "\t \t \t \t \t");
    document.SetStyle(kRegular);
}

}  // namespace

// Slots 0..12 index directly, and slot must be 0..22. Example: slot 15 is above 12, so it takes
// caption 5, "Массовая теплота сгорания высшая".
std::string_view PropertySlotCaption(int slot)
{
    return kIdealSlotCaptions[slot > kLastIdealSlot ? slot - kRealGasSlotOffset : slot];
}

// Rows from 2 on skip slot 2: row 12 reads slot 13, whose caption is that of slot 3, the molar
// higher heat.
std::string_view PropertyRowCaption2008(int row) { return PropertySlotCaption(row < 2 ? row : row + 1); }

std::string_view KcalRowCaption(int row) { return kKcalCaptions[row]; }

void AppendIdealGasSection(RtfDocument& document) { AppendSection(document, "Идеальный газ"); }
void AppendRealGasSection(RtfDocument& document) { AppendSection(document, "Реальный газ"); }

void AppendPropertyRemarks(RtfDocument& document, std::span<const std::string_view> remarks, bool emptyLineBefore)
{
    // When every slot is blank (bytes 32 and below only) nothing is appended, not even the empty
    // line.
    if (!AnyMoreThanBlanks(remarks)) return;
    if (emptyLineBefore) document.AppendEmptyLine();
    document.SetStyle(kBold);
    document.AppendLine(Cp1251("Замечания:"));
    AppendRemarks(document, remarks);
}

}  // namespace korvel::reports
