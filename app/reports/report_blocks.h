// What every report builder shares: record cells as TAB-separated text, the
// start of a report (header line with the date and time), and the path line,
// chromatogram table, caption, remark and operator lines.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "korvel/cp1251.h"
#include "korvel/date_time.h"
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
// Tab stops 30, 220 and `timeStop`; the bold underline head "№",
// "Хроматограмма", "Дата", "Время"; the rows.
void AppendChromatogramTable(RtfDocument& document, int timeStop, std::span<const ChromatogramRow> rows);

// A caption (ending in ':'), a TAB and a value: the caption bold, the value
// in the current format.
void AppendCaptionLine(RtfDocument& document, std::string_view caption, std::string_view value);

// Each text that holds more than blanks, as it is, in the current format.
void AppendRemarks(RtfDocument& document, std::span<const std::string_view> remarks);

// "Оператор: " and the operator's name, then an empty line.
void AppendOperatorLine(RtfDocument& document, std::string_view name);

}  // namespace korvel::reports
