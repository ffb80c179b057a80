// Blocks shared by the report builders.
#include "reports/report_blocks.h"

#include <algorithm>
#include <type_traits>

#include "core/calibration/date_time_text.h"
#include "korvel/number_text.h"

namespace korvel::reports {

// Maps an empty field to a single blank, so "" becomes " "; any other text is returned unchanged.
std::string ConvE(std::string_view text)
{
    return text.empty() ? std::string(" ") : std::string(text);
}

bool MoreThanBlanks(std::string_view text)
{
    // Bytes above 32 count as text; the unsigned cast keeps CP1251 letters (128 and up) from
    // reading as negative chars and being taken for blanks.
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) > 32; });
}

bool AnyMoreThanBlanks(std::span<const std::string_view> texts)
{
    return std::any_of(texts.begin(), texts.end(), MoreThanBlanks);
}

// Joins the cells with TAB and drops the trailing one: {"a", "b"} gives a, TAB, b, and an empty
// list gives an empty string.
std::string Cells(std::initializer_list<std::string_view> cells)
{
    std::string line;
    for (const std::string_view cell : cells) {
        line += cell;
        line += '\t';
    }
    if (!line.empty()) line.pop_back();
    return line;
}

void AppendCell(std::string& line, std::string_view cell)
{
    // Prepends the TAB, so the line must already hold at least one cell, as Cells leaves it.
    line += '\t';
    line += cell;
}

std::string_view FolderPart(std::string_view path)
{
    // Everything through the last slash or backslash, separator included: "D:/runs/a.chr" gives
    // "D:/runs/", and a bare "a.chr" gives an empty folder.
    const std::size_t separator = path.find_last_of("/\\");
    return separator == std::string_view::npos ? std::string_view{} : path.substr(0, separator + 1);
}

std::string_view FileNamePart(std::string_view path)
{
    // The rest after FolderPart, so "D:/runs/a.chr" gives "a.chr" and a path without a separator
    // is returned whole.
    return path.substr(FolderPart(path).size());
}

std::string DateText(TDateTime value)
{
    return core::DateToStr(value);
}

std::string TimeText(TDateTime value)
{
    return core::FormatDateTime("hh:mm:ss", value);
}

void StartReport(RtfDocument& document, std::string_view firstCell, const platform::Clock& clock)
{
    // Clearing first makes this the first call of every report; anything appended before it is
    // lost.
    document.Clear();
    document.SetStyle(kBold);
    document.SetTabStops({150, 250});
    // The clock is read once, so the date and time cells come from the same instant.
    const TDateTime now = clock.Now();
    document.AppendLine(Cells({firstCell, DateText(now), TimeText(now)}));
    document.AppendEmptyLine();
}

std::string ProgramCell(std::string_view version)
{
    // An empty version still yields "KorvelGas " followed by a blank.
    return "KorvelGas " + ConvE(version);
}

void AppendPathLine(RtfDocument& document, std::string_view path)
{
    // Only the folder is shown; the file names follow in the chromatogram rows.
    document.AppendLine(Cp1251("Путь: ") + std::string(FolderPart(path)));
    document.SetFontBold();
}

void AppendChromatogramRows(RtfDocument& document, std::span<const ChromatogramRow> rows)
{
    document.SetStyle(kRegular);
    int number = 0;
    // Rows are numbered from 1 in the order given; an empty path gives a blank name cell.
    for (const ChromatogramRow& row : rows)
        document.AppendLine(Cells({std::to_string(++number), ConvE(FileNamePart(row.path)),
                                   DateText(row.analysed), TimeText(row.analysed)}));
}

void AppendChromatogramTable(RtfDocument& document, int timeStop, std::span<const ChromatogramRow> rows,
                             std::string_view nameHead)
{
    // The time column's stop comes from the caller; the number and name stops are fixed at 30 and
    // 220.
    document.SetTabStops({30, 220, timeStop});
    document.SetStyle(kBoldUnderline);
    document.AppendLine(Cp1251(Cells({"№", nameHead, "Дата", "Время"})));
    AppendChromatogramRows(document, rows);
}

void AppendTitleAndChromatograms(RtfDocument& document, std::string_view title, std::span<const ChromatogramRow> rows,
                                 int timeStop, std::string_view nameHead)
{
    if (!title.empty()) document.AppendLine(Cp1251(title));
    document.AppendEmptyLine();
    // With no rows the path line still appears, with an empty folder.
    AppendPathLine(document, rows.empty() ? std::string_view{} : rows.front().path);
    document.AppendEmptyLine();
    AppendChromatogramTable(document, timeStop, rows, nameHead);
}

void AppendCalibrationChromatograms(RtfDocument& document, std::span<const ChromatogramRow> rows)
{
    document.SetTabStops({30, 220, 290});
    document.SetStyle(kBold);
    // The head takes two lines, the first bold and the second bold underline, splitting the long
    // column names.
    document.AppendLine(Cp1251(" \tГрадуировочные\tДата\tВремя"));
    document.SetStyle(kBoldUnderline);
    document.AppendLine(Cp1251("№\tхроматограммы\tградуировки\tградуировки"));
    AppendChromatogramRows(document, rows);
}

void AppendDosingTable(RtfDocument& document, std::span<const DosingRow> rows, bool temperature, bool pressure)
{
    document.SetStyle(kBoldUnderline);
    // The head and each row add the temperature and pressure cells under the same flags, so the
    // columns line up.
    std::string head = Cp1251("№\tХроматограмма");
    if (temperature) head += Cp1251("\tТемп.окр.среды,C");
    if (pressure) head += Cp1251("\tДавл.окр.среды,Кпа");
    document.AppendLine(head);
    document.SetStyle(kRegular);
    int number = 0;
    for (const DosingRow& row : rows) {
        std::string line = Cells({std::to_string(++number), ConvE(FileNamePart(row.path))});
        if (temperature) AppendCell(line, ConvE(row.temperature));
        if (pressure) AppendCell(line, ConvE(row.pressure));
        document.AppendLine(line);
    }
}

void AppendIdentificationTexts(RtfDocument& document, std::span<const std::string_view> texts)
{
    // Nothing, not even the empty line, when every text is blank.
    if (!AnyMoreThanBlanks(texts)) return;
    document.AppendEmptyLine();
    document.SetStyle(kRegular);
    for (const std::string_view text : texts) {
        if (!MoreThanBlanks(text)) continue;
        // Each text is split at its first CR or LF only: "A" CR LF "B" gives lines "A" and "B". A
        // lone CR or LF is skipped as one character, and any later breaks stay inside the second
        // line.
        const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
        document.AppendLine(text.substr(0, end));
        document.SetFontBold();
        if (end == text.size()) continue;
        const std::size_t next = text.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
        document.AppendLine(text.substr(next));
    }
}

void AppendReferenceConditions(RtfDocument& document, std::string_view heading, bool condition, double combustion,
                               double metering, double pressure)
{
    document.SetStyle(kBold);
    document.AppendLine(Cp1251(heading));
    document.SetStyle(kRegular);
    document.AppendEmptyLine();
    // The tab stop at 120 is set even when the condition lines are left out.
    document.SetTabStops({120});
    if (condition) AppendConditionLines(document, combustion, metering, pressure);
}

void AppendConditionLines(RtfDocument& document, double combustion, double metering, double pressure)
{
    document.AppendLine(Cp1251("Температура сгорания, °C :\t") + FloatToStr(combustion));
    document.AppendLine(Cp1251("Температура измерения,°C :\t") + FloatToStr(metering));
    document.AppendLine(Cp1251("Давление измерения, кПа :\t") + FloatToStr(pressure));
    document.AppendEmptyLine();
}

void AppendFractionHead2008(RtfDocument& document)
{
    document.SetStyle(kBoldUnderline);
    document.AppendLine(Cp1251("Название\tМольные, %\tОбъемные %\tМассовые %"));
    document.SetStyle(kRegular);
}

void AppendExcludedComponents2008(RtfDocument& document, const INFORM_REPORT_CALC_ZERO& excluded)
{
    // Count is capped at the capacity of the Name array, so a larger stored count lists only that
    // many rows; zero appends nothing.
    constexpr int kMaxExcluded = std::extent_v<decltype(INFORM_REPORT_CALC_ZERO::Name)>;
    const int count = std::min<int>(excluded.Count, kMaxExcluded);
    if (count == 0) return;
    document.AppendEmptyLine();
    document.SetStyle(kBold);
    document.AppendLine(Cp1251("Компоненты вне диапазона"));
    document.SetStyle(kRegular);
    document.AppendEmptyLine();
    AppendFractionHead2008(document);
    for (int i = 0; i < count; ++i)
        document.AppendLine(Cells({ConvE(excluded.Name[i]), ConvE(excluded.MolarText[i]),
                                   ConvE(excluded.VolumeText[i]), ConvE(excluded.MassText[i])}));
}

void AppendCaptionLine(RtfDocument& document, std::string_view caption, std::string_view value)
{
    document.AppendLine(Cells({caption, value}));
    document.SetFontBold();
}

void AppendRemarks(RtfDocument& document, std::span<const std::string_view> remarks)
{
    // Blank remarks are skipped; the others are appended as stored, without Cp1251 conversion.
    for (const std::string_view remark : remarks)
        if (MoreThanBlanks(remark)) document.AppendLine(remark);
}

void AppendRemarkBlock(RtfDocument& document, std::span<const std::string_view> remarks)
{
    // Unlike AppendPropertyRemarks, the empty line before the heading is always written; the style
    // stays bold afterwards.
    if (!AnyMoreThanBlanks(remarks)) return;
    document.AppendEmptyLine();
    document.SetStyle(kBold);
    document.AppendLine(Cp1251("Замечания:"));
    AppendRemarks(document, remarks);
}

void AppendOperatorLine(RtfDocument& document, std::string_view name)
{
    document.AppendLine(Cp1251("Оператор: ") + std::string(name));
    document.AppendEmptyLine();
}

void AppendVerdictAndOperator(RtfDocument& document, std::span<const std::string_view> verdictAndRemarks,
                              std::string_view operatorName)
{
    if (AnyMoreThanBlanks(verdictAndRemarks)) {
        document.AppendEmptyLine();
        // Red is turned off before the verdict and remarks; the empty line and operator line
        // follow whether or not any of them was written.
        document.SetRed(false);
        AppendRemarks(document, verdictAndRemarks);
    }
    document.AppendEmptyLine();
    AppendOperatorLine(document, operatorName);
}

std::string MethodName(int method)
{
    constexpr std::string_view kNames[] = {"Метод А", "Метод Б", "Метод В"};
    // Indices 0..2 give methods А, Б, В without Cp1251 conversion, and any other value gives an
    // empty string; ErrorReportTitle takes 2..4 for the same methods.
    return method >= 0 && method < 3 ? std::string(kNames[method]) : std::string();
}

}  // namespace korvel::reports
