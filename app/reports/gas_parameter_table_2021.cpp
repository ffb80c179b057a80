// The GOST 31369-2021 property tables of the composition reports.
#include "reports/gas_parameter_table_2021.h"

#include <algorithm>

#include "reports/gas_parameter_sections.h"
#include "reports/report_blocks.h"

namespace korvel::reports {
namespace {

constexpr int kCommonSlots[] = {0, 1};
// Slots 13-16, the real gas's molar and mass heats, are common rows of the GOST 31371.1-2-2008
// table; the two molar heats, 13 and 14, are shown without uncertainty.
constexpr int kCommonSlots12[] = {0, 1, 13, 14, 15, 16};
constexpr int kValueOnlySlots12[] = {13, 14};
constexpr int kIdealSlots[] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
constexpr int kIdealSlots12[] = {7, 8, 9, 10, 11, 12};
constexpr int kRealSlots[] = {13, 14, 15, 16, 17, 18, 19, 20, 21, 22};
constexpr int kRealSlots12[] = {17, 18, 19, 20, 21, 22};

// Two cells, caption and value, plus a third for the expanded uncertainty when withUncertainty is
// set; ConvE turns empty fields into blanks.
void AppendRow(RtfDocument& document, std::string_view caption, const PropertySlot& slot, bool withUncertainty)
{
    std::string line = Cells({Cp1251(caption), ConvE(slot.Value)});
    if (withUncertainty) AppendCell(line, ConvE(slot.Uncertainty));
    document.AppendLine(line);
}

void AppendSlots(RtfDocument& document, const GasParameterTable2021& member,
                 const INFORM_REPORT_PARAMETER_GAS_2021& properties, std::span<const int> slots)
{
    for (const int slot : slots) {
        // A slot is value-only when listed in the member's valueOnlySlots; for members with an
        // empty list, every row carries its uncertainty.
        const bool valueOnly = std::find(member.valueOnlySlots.begin(), member.valueOnlySlots.end(), slot) !=
                               member.valueOnlySlots.end();
        AppendRow(document, PropertySlotCaption(slot), properties.Slot[slot], !valueOnly);
    }
}

void AppendKcalSlots(RtfDocument& document, const INFORM_REPORT_PARAMETER_GAS_KCAL_2021& kcal, int first)
{
    // Kcal rows always show their uncertainty; first 0 gives slots 0-3 after the ideal section, 4
    // gives slots 4-7 after the real one.
    for (int slot = first; slot < first + 4; ++slot) AppendRow(document, KcalRowCaption(slot), kcal.Slot[slot], true);
}

}  // namespace

// Flags in field order are kcalRows, onlyCommonWithoutIdealGas, emptyLineBeforeRemarks. This
// member shows kcal rows, always draws the real section, puts an empty line before remarks and has
// no value-only slots.
const GasParameterTable2021 kParams2008_2021{"Рассчитанные параметры газа", kCommonSlots, {}, kIdealSlots,
                                             kRealSlots, true, false, true};
// The GOST 31371.7-2020 table is a copy of the member above; it is defined after it in this file,
// so the copy is made from the initialised value.
const GasParameterTable2021 kParams2020_1 = kParams2008_2021;
// No kcal rows, the table ends after the common rows without the ideal-gas option, and remarks
// follow the rows directly.
const GasParameterTable2021 kParams_12_2021{"Физико-химические показатели газа", kCommonSlots12, kValueOnlySlots12,
                                            kIdealSlots12, kRealSlots12, false, true, false};

void FillGasParameterTable2021(RtfDocument& document, const GasParameterTable2021& member,
                               const INFORM_REPORT_PARAMETER_GAS_2021& properties,
                               const INFORM_REPORT_PARAMETER_GAS_KCAL_2021& kcal, bool idealGas,
                               std::span<const std::string_view> remarks)
{
    // Fixed stops for the three columns, unlike the 2008 table, whose stops come from the member.
    document.SetTabStops({230, 300});
    document.SetStyle(kBold);
    document.AppendLine(Cp1251(member.title));
    document.AppendLine(Cp1251(" \t \tРасширенная неопределенность,"));
    document.SetStyle(kBoldUnderline);
    document.AppendLine(Cp1251("Параметр\tЗначение\tабс.ед."));
    document.SetStyle(kRegular);
    AppendSlots(document, member, properties, member.commonSlots);
    // A member with onlyCommonWithoutIdealGas ends here without the ideal-gas option, skipping the
    // remarks as well.
    if (!idealGas && member.onlyCommonWithoutIdealGas) return;

    // OptionKCal of the 2021 kcal record gates the kcal rows together with the member's flag.
    const bool kcalRows = member.kcalRows && kcal.OptionKCal != 0;
    if (idealGas) {
        AppendIdealGasSection(document);
        AppendSlots(document, member, properties, member.idealSlots);
        if (kcalRows) AppendKcalSlots(document, kcal, 0);
    }
    AppendRealGasSection(document);
    AppendSlots(document, member, properties, member.realSlots);
    if (kcalRows) AppendKcalSlots(document, kcal, 4);

    AppendPropertyRemarks(document, remarks, member.emptyLineBeforeRemarks);
}

void FillParams2008_2021(RtfDocument& document, const ReportVariables& variables)
{
    const INFORM_REPORT_CALC& header = variables.CalcData;
    const std::string_view remarks[] = {FieldText(header.PropRemarkOutOfRange), FieldText(header.PropRemarkNoNormData),
                                        FieldText(header.PropRemarkUncertainty), FieldText(header.RemarkExcluded)};
    FillGasParameterTable2021(document, kParams2008_2021, variables.Param_2021, variables.ParamKCAL_2021,
                              header.IdealGas != 0, remarks);
}

void FillParams_12_2021(RtfDocument& document, const ReportVariables& variables)
{
    const INFORM_REPORT_CALC_12& header = variables.GostCalcData_12;
    const std::string_view remarks[] = {FieldText(header.RemarkNote5), FieldText(header.RemarkSmall)};
    // The kcal record is passed but has no effect, since this member's kcalRows is false.
    FillGasParameterTable2021(document, kParams_12_2021, variables.Param_2021, variables.ParamKCAL_2021,
                              header.IdealGas != 0, remarks);
}

void FillParams2020_1(RtfDocument& document, const ReportVariables& variables)
{
    const INFORM_REPORT_CALC_2020& header = variables.CalcData_2020;
    // Three remark slots here, in order: remark 1, remark 3, excluded components.
    const std::string_view remarks[] = {FieldText(header.PropRemark1), FieldText(header.PropRemark3),
                                        FieldText(header.RemarkExcluded)};
    FillGasParameterTable2021(document, kParams2020_1, variables.Param_2021, variables.ParamKCAL_2021,
                              header.IdealGas != 0, remarks);
}

}  // namespace korvel::reports
