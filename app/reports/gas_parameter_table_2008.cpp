// The GOST 31369-2008 property tables of the composition reports.
#include "reports/gas_parameter_table_2008.h"

#include <cstring>
#include <string>

#include "reports/gas_parameter_sections.h"
#include "reports/report_blocks.h"

namespace korvel::reports {
namespace {

using Row = INFORM_REPORT_PARAMETER_GAS_ONEPARAM;

// The column of the appendix N uncertainty, coloured when a row's Exceeded is set.
constexpr int kUncertaintyNColumn = 3;

// Row lists index PropertyRows2008 and take their captions through PropertyRowCaption2008, where
// row r of 2 or more reads slot r + 1.
constexpr int kCommonRows[] = {0, 1};
// Rows 12-15, the real gas's molar and mass heats, are common rows of the GOST 31371.1-2-2008
// table. Its sections therefore keep only the volume heats, densities and Wobbe indices.
constexpr int kCommonRows12[] = {0, 1, 12, 13, 14, 15};
constexpr int kIdealRows[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
constexpr int kIdealRows12[] = {6, 7, 8, 9, 10, 11};
constexpr int kRealRows[] = {12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
constexpr int kRealRows12[] = {16, 17, 18, 19, 20, 21};

// Five cells in order: caption, value, repeatability, appendix N, appendix M. ConvE turns an empty
// field into a blank so each cell keeps its place. The red colouring is requested after the line
// is appended.
void AppendRow(RtfDocument& document, const GasParameterTable2008& member, std::string_view caption, const Row& row)
{
    document.AppendLine(Cells({Cp1251(caption), ConvE(row.Value), ConvE(row.Repeatability), ConvE(row.UncertaintyN),
                               ConvE(row.UncertaintyM)}));
    if (member.redExceeded && row.Exceeded != 0) document.SetColorRed(kUncertaintyNColumn);
}

void AppendRows(RtfDocument& document, const GasParameterTable2008& member, const PropertyRows2008& rows,
                std::span<const int> which)
{
    for (const int row : which) AppendRow(document, member, PropertyRowCaption2008(row), rows[row]);
}

void AppendKcalRows(RtfDocument& document, const GasParameterTable2008& member,
                    const INFORM_REPORT_PARAMETER_GAS_KCAL& kcal, int first)
{
    // Four kcal rows from first: 0 gives the ideal-gas rows 0-3 and 4 the real-gas rows 4-7.
    for (int row = first; row < first + 4; ++row) AppendRow(document, member, KcalRowCaption(row), kcal.Row[row]);
}

}  // namespace

// Flags in field order are kcalRows, redExceeded, onlyCommonWithoutIdealGas,
// emptyLineBeforeRemarks. This member shows kcal rows, colours exceeded rows, always draws the
// real section and puts an empty line before remarks.
const GasParameterTable2008 kParams2008{"Рассчитанные параметры газа", {220, 280, 350, 440, 475}, kCommonRows,
                                        kIdealRows, kRealRows, true, true, false, true};
// The opposite flags: no kcal rows and no colouring. Without the ideal-gas option the table stops
// after the common rows, and remarks follow the rows directly.
const GasParameterTable2008 kParams_12{"Физико-химические показатели газа", {220, 290, 370, 460, 475}, kCommonRows12,
                                       kIdealRows12, kRealRows12, false, false, true, false};

PropertyRows2008 PropertyRowsOf(const INFORM_REPORT_PARAMETER_GAS& properties)
{
    PropertyRows2008 rows;
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = properties.Row[i];
    return rows;
}

PropertyRows2008 PropertyRowsOf(const INFORM_REPORT_PARAMETER_GAS_12& properties)
{
    // rows starts zeroed and only the bytes of each shorter stored row are copied over it, so the
    // fields past them stay zero.
    PropertyRows2008 rows{};
    for (std::size_t i = 0; i < rows.size(); ++i)
        std::memcpy(&rows[i], &properties.Row[i], sizeof properties.Row[i]);
    return rows;
}

void FillGasParameterTable2008(RtfDocument& document, const GasParameterTable2008& member,
                               const PropertyRows2008& rows, const INFORM_REPORT_PARAMETER_GAS_KCAL& kcal,
                               bool idealGas, std::span<const std::string_view> remarks)
{
    const auto& stops = member.tabStops;
    // The member's stops are set before the title, so the head lines and all rows share them.
    document.SetTabStops({stops[0], stops[1], stops[2], stops[3], stops[4]});
    document.SetStyle(kBold);
    document.AppendLine(Cp1251(member.title));
    document.AppendLine(Cp1251(" \t \t \tНеопред.,\tНеопред.,"));
    document.AppendLine(Cp1251(" \t \tСходимость,\tабс.ед.\tабс.ед."));
    document.SetStyle(kBoldUnderline);
    document.AppendLine(Cp1251("Параметр\tЗначение\tабс.ед.\tПрилож. N\tПрилож. M"));
    document.SetStyle(kRegular);
    AppendRows(document, member, rows, member.commonRows);
    // Without the ideal-gas option a member with onlyCommonWithoutIdealGas ends here, so neither
    // the sections nor the remarks are appended.
    if (!idealGas && member.onlyCommonWithoutIdealGas) return;

    // Kcal rows need both the member's flag and the record's ShowKCal; FillParams_12 passes a
    // value-initialised record, whose ShowKCal is 0.
    const bool kcalRows = member.kcalRows && kcal.ShowKCal != 0;
    // The ideal section and its kcal rows come before the real section, which is drawn whether or
    // not idealGas is set.
    if (idealGas) {
        AppendIdealGasSection(document);
        AppendRows(document, member, rows, member.idealRows);
        if (kcalRows) AppendKcalRows(document, member, kcal, 0);
    }
    AppendRealGasSection(document);
    AppendRows(document, member, rows, member.realRows);
    if (kcalRows) AppendKcalRows(document, member, kcal, 4);

    AppendPropertyRemarks(document, remarks, member.emptyLineBeforeRemarks);
}

void FillParams2008(RtfDocument& document, const ReportVariables& variables)
{
    const INFORM_REPORT_CALC& header = variables.CalcData;
    // Remarks appear in this order: out of range, no normative data, uncertainty, excluded
    // components.
    const std::string_view remarks[] = {FieldText(header.PropRemarkOutOfRange), FieldText(header.PropRemarkNoNormData),
                                        FieldText(header.PropRemarkUncertainty), FieldText(header.RemarkExcluded)};
    FillGasParameterTable2008(document, kParams2008, PropertyRowsOf(variables.Param), variables.ParamKCAL,
                              header.IdealGas != 0, remarks);
}

void FillParams_12(RtfDocument& document, const ReportVariables& variables)
{
    const INFORM_REPORT_CALC_12& header = variables.GostCalcData_12;
    const std::string_view remarks[] = {FieldText(header.RemarkNote5), FieldText(header.RemarkSmall)};
    FillGasParameterTable2008(document, kParams_12, PropertyRowsOf(variables.GostCalcGasParam_12), {},
                              header.IdealGas != 0, remarks);
}

}  // namespace korvel::reports
