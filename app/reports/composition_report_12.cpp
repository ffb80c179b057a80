// The GOST 31371.1-2-2008 composition report, block by block.
#include "reports/composition_report_12.h"

#include <cmath>
#include <string>
#include <vector>

#include "reports/gas_parameter_table_2008.h"
#include "reports/gas_parameter_table_2021.h"
#include "reports/report_blocks.h"

namespace korvel::reports {
namespace {

// The regression block always lists exactly this many calibration chromatograms, reading
// GradChromPath[0] to [2]. A row is printed even when its path is empty.
constexpr int kGradChromatograms = 3;
// The columns of the composition table coloured by a row's flags.
constexpr int kConcColumn = 1;
// Column indexes count from 0 with the name cell first. So 1 is the concentration cell and 4 is
// the repeatability cell of the composition rows.
constexpr int kRepeatColumn = 4;
// Of the mixture table.
constexpr int kCertifiedColumn = 1;
// The note of a range row: the first two characters at +162 of the row.
constexpr std::size_t kNoteLength = 2;

// Views of the header and of the first CompCount component rows and first GsoCount mixture rows.
// FillRTF_12 builds it once and passes it to every block.
struct Report {
    const ReportVariables& variables;
    const INFORM_REPORT_CALC_12& header;
    std::span<const INFORM_REPORT_CALC_12_ONECOMP> components;
    std::span<const INFORM_REPORT_CALC_12_GSO_ONECOMP> mixture;
};

// A date and a time of this report: the short date, a blank and the time,
// the time left out at exactly midnight.
std::string DateAndTime(TDateTime value)
{
    std::string text = DateText(value);
    // The fractional part of a TDateTime is the time of day. 45000.5 prints the date, a blank and
    // the time; 45000.0 prints the date alone.
    if (std::fmod(value, 1.0) != 0) text.append(" ").append(TimeText(value));
    return text;
}

// What a text holds without blanks and control characters at its ends.
std::string_view Trimmed(std::string_view text)
{
    // The cast to unsigned char matters for Cp1251 text. Bytes of 128 and up, such as Cyrillic
    // letters, would be negative as plain char and would count as blanks.
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// Appends the bold title and the sample number, time, place and sample text. The calculation
// parameters follow only when Condition is set, then the comment if it holds more than blanks.
void AppendIdentification(RtfDocument& document, const Report& report)
{
    const INFORM_REPORT_CALC_12& header = report.header;
    document.SetStyle(kBold);
    document.AppendLine(Cp1251("Компонентный состав газа по ГОСТ 31371.1-2-2008"));
    document.AppendEmptyLine();
    const std::int32_t sampleNumber = header.SampleNumber;
    document.AppendLine(Cp1251("Идентификация пробы"));
    document.AppendLine(Cp1251("Номер пробы: ") + std::to_string(sampleNumber));
    document.AppendLine(Cp1251("Дата отбора пробы: ") + DateAndTime(header.SampleTime));
    document.AppendLine(FieldText(header.PlaceText));
    document.AppendLine(FieldText(header.ProbaText));
    // A zero Condition leaves out the whole parameter group, including the regression line.
    if (header.Condition != 0) {
        document.AppendLine(Cp1251("Параметры расчета:"));
        document.AppendLine(FieldText(header.AirText));
        document.AppendLine(Cp1251("Доверительная вероятость: 95%"));
        // Only the value 1 prints this line; any other nonzero value is treated like 0.
        if (header.CorrectRegression == 1) document.AppendLine(Cp1251("Исправлять уравнения регрессии: Да"));
    }
    // The comment block ends with its own empty line, so the unconditional one below makes two
    // blank lines after a comment.
    if (MoreThanBlanks(FieldText(header.Comment))) {
        document.AppendLine(Cp1251("Комментарии:"));
        document.AppendLine(FieldText(header.Comment));
        document.AppendEmptyLine();
    }
    document.AppendEmptyLine();
}

void AppendChromatograms(RtfDocument& document, const Report& report)
{
    const INFORM_REPORT_CALC_12& header = report.header;
    // The path line shows only the first chromatogram. The table below lists both chromatograms
    // with their times.
    AppendPathLine(document, FieldText(header.ChromPath[0]));
    document.AppendEmptyLine();
    const ChromatogramRow rows[] = {{FieldText(header.ChromPath[0]), header.ChromTime[0]},
                                    {FieldText(header.ChromPath[1]), header.ChromTime[1]}};
    AppendChromatogramTable(document, 270, rows, "Хроматограммы");
    document.AppendEmptyLine();
}

void AppendRegressionControl(RtfDocument& document, const Report& report)
{
    const INFORM_REPORT_CALC_12& header = report.header;
    // A zero ShowGradData skips the whole block: the coefficients, calibration chromatograms,
    // mixture table and GsoRangeText remark.
    if (header.ShowGradData == 0) return;
    document.SetStyle(kBold);
    document.AppendLine(Cp1251("Контроль оптимального уравнения регрессии по методу наименьших квадратов"));
    document.AppendEmptyLine();
    document.AppendLine(Cp1251("Коэффициенты оптимального уравнения регрессии вида Y(x)=K0 + K1·x +  K2·x^2+ K3·x^3"));
    document.AppendEmptyLine();
    // Six stops, one for each cell of the coefficient rows: name, K0 to K3 and the remark.
    document.SetTabStops({100, 170, 240, 310, 380, 500});
    document.AppendLine(Cp1251(" \tКоэффициенты уравнения регрессии"));
    document.SetStyle(kBoldUnderline);
    // The rows keep the style of the column head.
    document.AppendLine(Cp1251("Компонент\tK0\tK1\tK2\tK3\tПримечания"));
    for (const INFORM_REPORT_CALC_12_ONECOMP& row : report.components)
        document.AppendLine(Cells({ConvE(row.Name), ConvE(row.K0Text), ConvE(row.K1Text), ConvE(row.K2Text),
                                   ConvE(row.K3Text), ConvE(row.Remark)}));

    document.AppendEmptyLine();
    document.AppendLine(Cp1251("Имя файла : ") + std::string(FileNamePart(FieldText(header.GsoFile))));
    document.SetFontBold();
    document.AppendLine(Cp1251("Дата и время поверки: ") + DateAndTime(header.GradTime));
    document.SetFontBold();
    document.AppendEmptyLine();

    document.SetStyle(kBold);
    document.AppendLine(Cp1251("Расчёт компонентного состава газа по ГОСТ 31371.1-2-2008"));
    document.AppendEmptyLine();
    document.SetTabStops({30, 220});
    document.AppendLine(Cp1251("№\tПоверочные хроматограммы"));
    document.SetStyle(kRegular);
    // Numbers the rows from 1 and shows only the file-name part of each path.
    for (int i = 0; i < kGradChromatograms; ++i)
        document.AppendLine(
            Cells({std::to_string(i + 1), ConvE(FileNamePart(FieldText(header.GradChromPath[i])))}));

    document.AppendEmptyLine();
    document.SetTabStops({100, 240, 300});
    document.SetStyle(kBold);
    document.AppendLine(Cp1251("Состав ГСО"));
    document.AppendLine(Cp1251(" \tКонцентрация\t "));
    document.SetStyle(kBoldUnderline);
    document.AppendLine(Cp1251("Название\tмолярная, %\tНеопределенность,%"));
    for (const INFORM_REPORT_CALC_12_GSO_ONECOMP& row : report.mixture) {
        document.AppendLine(Cells({ConvE(row.Name), ConvE(row.ConcText), ConvE(row.UncText), ""}));
        // The call follows the row it flags, so only that mixture row's certified concentration
        // cell is coloured.
        if (row.RangeFlag != 0) document.SetColorRed(kCertifiedColumn);
    }
    // Returns without the remark heading when GsoRangeText is empty or blank.
    if (!MoreThanBlanks(FieldText(header.GsoRangeText))) return;
    document.AppendEmptyLine();
    document.SetStyle(kBold);
    document.AppendLine(Cp1251("Замечания:"));
    document.AppendLine(FieldText(header.GsoRangeText));
}

void AppendComposition(RtfDocument& document, const Report& report)
{
    const INFORM_REPORT_CALC_12& header = report.header;
    // A zero CompGOST31371 skips the composition table, the range table and their remarks.
    if (header.CompGOST31371 == 0) return;
    document.AppendEmptyLine();
    document.SetStyle(kBold);
    document.AppendLine(Cp1251("Состав газа, оценка неопределенности"));
    document.SetTabStops({120, 210, 300, 400, 470});
    document.AppendLine(Cp1251(" \tКонцентрация,\tНеопределен-\tНеопределен-\tСходимост ненорм.,"));
    document.SetStyle(kBoldUnderline);
    document.AppendLine(Cp1251("Название\tмольн., %\tность,абс.ед.\tность,отн %\tдоли, абс.ед."));
    document.SetStyle(kRegular);
    for (const INFORM_REPORT_CALC_12_ONECOMP& row : report.components) {
        // The relative uncertainty is shown as stored, without the blank of an empty cell.
        document.AppendLine(Cells({ConvE(row.Name), ConvE(row.ConcText), ConvE(row.UncText),
                                   FieldText(row.RelUncText), ConvE(row.RepeatValueText), " "}));
        // Both flags are checked after the row is appended, so a row can have two red cells.
        if (row.RangeFlag != 0) document.SetColorRed(kConcColumn);
        if (row.RepeatFlag != 0) document.SetColorRed(kRepeatColumn);
    }

    document.AppendEmptyLine();
    document.SetStyle(kBold);
    document.AppendLine(Cp1251(" \tДиапазон измерений\t \t "));
    document.SetStyle(kBoldUnderline);
    document.AppendLine(Cp1251("Название\tМин. конц\tМакс. конц.\tПримечания"));
    document.SetStyle(kRegular);
    for (const INFORM_REPORT_CALC_12_ONECOMP& row : report.components) {
        // The note is the fixed two bytes at Unused162 and may have no terminating NUL.
        const std::string_view note(reinterpret_cast<const char*>(row.Unused162), kNoteLength);
        // find gives npos when no NUL occurs, and min then caps the length at 2. So bytes "AB"
        // show as "AB", "A\0" shows as "A", and a leading NUL shows as an empty cell.
        document.AppendLine(Cells({ConvE(row.Name), ConvE(row.RangeMinText), ConvE(row.RangeMaxText),
                                   ConvE(note.substr(0, std::min(note.find('\0'), kNoteLength)))}));
    }

    const std::string_view range = FieldText(header.RangeText);
    const std::string_view repeat = FieldText(header.RepeatText);
    // The heading appears when either text holds more than blanks. Both trimmed lines are still
    // appended, so one of them can come out empty.
    if (MoreThanBlanks(range) || MoreThanBlanks(repeat)) {
        document.SetStyle(kBold);
        document.AppendLine(Cp1251("Замечания:"));
        document.AppendLine(Trimmed(range));
        document.AppendLine(Trimmed(repeat));
    }
    document.AppendEmptyLine();
}

void AppendFractions(RtfDocument& document, const Report& report)
{
    const INFORM_REPORT_CALC_12& header = report.header;
    // A zero CompGOST31369 skips this whole block, including the excluded components and the
    // remarks.
    if (header.CompGOST31369 == 0) return;
    document.AppendEmptyLine();
    document.SetStyle(kBold);
    // Zero selects the 2008 title; any other Data2021 value selects 2021.
    document.AppendLine(Cp1251(header.Data2021 == 0 ? "Расчёт физико-химических показателей по ГОСТ 31369-2008"
                                                    : "Расчёт физико-химических показателей по ГОСТ 31369-2021"));
    document.SetStyle(kRegular);
    document.AppendEmptyLine();
    if (header.Condition != 0) {
        document.SetTabStops({120});
        AppendConditionLines(document, header.FireTemp, header.MesurTemp, header.MesurPressure);
    }
    document.SetStyle(kBold);
    document.AppendLine(Cp1251("Концентрации компонентов"));
    document.SetStyle(kRegular);
    document.AppendEmptyLine();
    document.SetTabStops({130, 210, 290});
    AppendFractionHead2008(document);
    for (const INFORM_REPORT_CALC_12_ONECOMP& row : report.components)
        document.AppendLine(Cells({ConvE(row.Name), ConvE(row.MolarText), ConvE(row.VolumeText), ConvE(row.MassText)}));
    // The excluded components come from CalcZero_2020, the same record the other composition
    // reports use.
    AppendExcludedComponents2008(document, report.variables.CalcZero_2020);
    const std::string_view remarks[] = {FieldText(header.RemarkNoData), FieldText(header.RemarkNoUnc)};
    if (AnyMoreThanBlanks(remarks)) {
        document.SetStyle(kBold);
        document.AppendLine(Cp1251("Замечания:"));
        AppendRemarks(document, remarks);
    }
    document.AppendEmptyLine();
}

}  // namespace

// The blocks are appended in a fixed order. The Shewhart line between composition and fractions is
// always written, even when empty.
void FillRTF_12(RtfDocument& document, const ReportVariables& variables, const platform::Clock& clock)
{
    const INFORM_REPORT_CALC_12& header = variables.GostCalcData_12;
    // Each span covers only the first CompCount and GsoCount rows, so every block iterates over
    // the same component set.
    const Report report{variables, header, variables.CalcDataOneCompGOSTCalc_12.First(header.CompCount),
                        variables.CalcDataOneCompGOSTGSO_12.First(header.GsoCount)};

    StartReport(document, ProgramCell(FieldText(header.Version)), clock);
    AppendIdentification(document, report);
    AppendChromatograms(document, report);
    AppendRegressionControl(document, report);
    AppendComposition(document, report);
    document.AppendLine(Cp1251("Контрольные карты Шухарта: ") + std::string(FieldText(header.ShewhartText)));
    document.SetFontBold();
    AppendFractions(document, report);
    // The value 1 selects the 2021 table; any value other than 0 or 1 appends no property table at
    // all.
    if (header.Data2021 == 0) FillParams_12(document, variables);
    else if (header.Data2021 == 1) FillParams_12_2021(document, variables);
    document.AppendEmptyLine();
    document.AppendLine(Cp1251("Оператор: ____________________") + std::string(FieldText(header.Operator)));
    document.AppendEmptyLine();
}

}  // namespace korvel::reports
