// What every report builder shares: record cells as TAB-separated text, the
// start of a report (header line with the date and time), and the path line,
// chromatogram table, caption, remark and operator lines.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "korvel/cp1251.h"
#include "korvel/date_time.h"
#include "korvel/report_calc_2020.h"
#include "platform/clock.h"
#include "reports/rtf_document.h"

namespace korvel::reports {

// A text of the program's own (UTF-8 in the source) in code page 1251.
inline std::string Cp1251(std::string_view utf8)
{
    return Utf8ToCp1251(utf8);
}

// A record text as a table cell: one blank for an empty text, so the TAB
// columns stay aligned; any other text (blanks too) as it is.
std::string ConvE(std::string_view text);
template <std::size_t N>
std::string ConvE(const char (&field)[N])
{
    return ConvE(FieldText(field));
}

// Whether a text holds a character above the blank (code above 32).
bool MoreThanBlanks(std::string_view text);
bool AnyMoreThanBlanks(std::span<const std::string_view> texts);

// The cells joined by TAB.
std::string Cells(std::initializer_list<std::string_view> cells);
// Adds a TAB and a further cell to a line.
void AppendCell(std::string& line, std::string_view cell);

// The folder of a path, its last '/' or '\' included, and the file name after it.
std::string_view FolderPart(std::string_view path);
std::string_view FileNamePart(std::string_view path);

// A date in the program's short date format; a time as "hh:mm:ss".
std::string DateText(TDateTime value);
std::string TimeText(TDateTime value);

// The start of every report: the document cleared, bold, tab stops 150 and
// 250, the header line (first cell, the date and the time of one reading of
// the clock) and an empty line.
void StartReport(RtfDocument& document, std::string_view firstCell, const platform::Clock& clock);
// The header line's first cell of a report header's version text.
std::string ProgramCell(std::string_view version);

// "Путь: " and the folder of the path, in the current format, the caption bold.
void AppendPathLine(RtfDocument& document, std::string_view path);

// A chromatogram as a table row shows it: number, file name, date, time.
struct ChromatogramRow {
    std::string_view path;
    TDateTime analysed = 0;
};
// Regular rows numbered from 1: the file name as a cell, the date and the time.
void AppendChromatogramRows(RtfDocument& document, std::span<const ChromatogramRow> rows);
// Tab stops 30, 220 and `timeStop`; the bold underline head "№", the name
// head ("Хроматограмма" unless given, UTF-8), "Дата", "Время"; the rows.
void AppendChromatogramTable(RtfDocument& document, int timeStop, std::span<const ChromatogramRow> rows,
                             std::string_view nameHead = "Хроматограмма");
// The start of a report's body: its bold title (none when empty; UTF-8), an
// empty line, the path line of the first chromatogram, an empty line and the
// chromatogram table.
void AppendTitleAndChromatograms(RtfDocument& document, std::string_view title, std::span<const ChromatogramRow> rows,
                                 int timeStop, std::string_view nameHead = "Хроматограмма");
// The calibration chromatograms: tab stops 30, 220, 290; the bold head
// " ", "Градуировочные", "Дата", "Время" and the bold underline head "№",
// "хроматограммы", "градуировки", "градуировки"; the rows.
void AppendCalibrationChromatograms(RtfDocument& document, std::span<const ChromatogramRow> rows);

// A chromatogram's dosing conditions as a GOST 31371.7-2020 control report
// lists them: its path and the temperature and pressure texts.
struct DosingRow {
    std::string_view path;
    std::string_view temperature;
    std::string_view pressure;
};
// The bold underline head "№", "Хроматограмма" and the temperature and/or
// pressure column, then the regular rows numbered from 1.
void AppendDosingTable(RtfDocument& document, std::span<const DosingRow> rows, bool temperature, bool pressure);

// The identification texts of a composition report (sample, place, air
// correction, methane method): when any holds more than blanks, an empty
// line, then each such text in the regular style, split at its line breaks,
// the caption of its first line bold.
void AppendIdentificationTexts(RtfDocument& document, std::span<const std::string_view> texts);

// The GOST 31369 heading of a composition report (bold, UTF-8), an empty
// line, first tab stop 120 and, with the conditions option, the combustion
// and metering temperatures and the pressure in their shortest form and an
// empty line.
void AppendReferenceConditions(RtfDocument& document, std::string_view heading, bool condition, double combustion,
                               double metering, double pressure);

// The combustion and metering temperatures and the pressure of a report in
// their shortest form, each on its line after a caption, then an empty line.
void AppendConditionLines(RtfDocument& document, double combustion, double metering, double pressure);

// The bold underline head of the fraction tables of the GOST 31371.7-2008 and
// GOST 31371.1-2-2008 reports; the rows after it are regular.
void AppendFractionHead2008(RtfDocument& document);
// Their block of the components left out below 0.005 %, when there are any
// (at most ten): an empty line, bold "Компоненты вне диапазона", an empty
// line, the head and one row per component, in the tab stops in force.
void AppendExcludedComponents2008(RtfDocument& document, const INFORM_REPORT_CALC_ZERO& excluded);

// A caption (ending in ':'), a TAB and a value: the caption bold, the value
// in the current format.
void AppendCaptionLine(RtfDocument& document, std::string_view caption, std::string_view value);

// Each text that holds more than blanks, as it is, in the current format.
void AppendRemarks(RtfDocument& document, std::span<const std::string_view> remarks);

// When any of the remarks holds more than blanks: an empty line, bold
// "Замечания:" and each such remark in bold.
void AppendRemarkBlock(RtfDocument& document, std::span<const std::string_view> remarks);

// "Оператор: " and the operator's name, then an empty line.
void AppendOperatorLine(RtfDocument& document, std::string_view name);

// The end of a control report: when the verdict or a remark holds more than
// blanks, an empty line, black, and each such text in the current style;
// then an empty line and the operator line.
void AppendVerdictAndOperator(RtfDocument& document, std::span<const std::string_view> verdictAndRemarks,
                              std::string_view operatorName);

// The end of a GOST 31371.7-2020 control report, whose header holds the
// verdict, six remark slots and the operator.
template <typename Header>
void AppendVerdictSlotsAndOperator(RtfDocument& document, const Header& header)
{
    std::vector<std::string_view> texts{FieldText(header.Verdict)};
    for (const auto& slot : header.Remark) texts.push_back(FieldText(slot));
    AppendVerdictAndOperator(document, texts, FieldText(header.Operator));
}

// "Метод А", "Метод Б", "Метод В" (UTF-8) of a GOST 31371.7-2020 method
// byte 0, 1, 2; empty for another value.
std::string MethodName(int method);

}  // namespace korvel::reports
