// Blocks shared by the report builders.
#include "reports/report_blocks.h"

#include <algorithm>

#include "core/date_time_text.h"

namespace korvel::reports {

std::string ConvE(std::string_view text)
{
    return text.empty() ? std::string(" ") : std::string(text);
}

bool MoreThanBlanks(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) > 32; });
}

bool AnyMoreThanBlanks(std::span<const std::string_view> texts)
{
    return std::any_of(texts.begin(), texts.end(), MoreThanBlanks);
}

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
    line += '\t';
    line += cell;
}

std::string_view FolderPart(std::string_view path)
{
    const std::size_t separator = path.find_last_of("/\\");
    return separator == std::string_view::npos ? std::string_view{} : path.substr(0, separator + 1);
}

std::string_view FileNamePart(std::string_view path)
{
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
    document.Clear();
    document.SetStyle(kBold);
    document.SetTabStops({150, 250});
    const TDateTime now = clock.Now();
    document.AppendLine(Cells({firstCell, DateText(now), TimeText(now)}));
    document.AppendEmptyLine();
}

std::string ProgramCell(std::string_view version)
{
    return "KorvelGas " + ConvE(version);
}

void AppendPathLine(RtfDocument& document, std::string_view path)
{
    document.AppendLine(Cp1251("Путь: ") + std::string(FolderPart(path)));
    document.SetFontBold();
}

void AppendChromatogramRows(RtfDocument& document, std::span<const ChromatogramRow> rows)
{
    document.SetStyle(kRegular);
    int number = 0;
    for (const ChromatogramRow& row : rows)
        document.AppendLine(Cells({std::to_string(++number), ConvE(FileNamePart(row.path)),
                                   DateText(row.analysed), TimeText(row.analysed)}));
}

void AppendChromatogramTable(RtfDocument& document, int timeStop, std::span<const ChromatogramRow> rows)
{
    document.SetTabStops({30, 220, timeStop});
    document.SetStyle(kBoldUnderline);
    document.AppendLine(Cp1251("№\tХроматограмма\tДата\tВремя"));
    AppendChromatogramRows(document, rows);
}

void AppendCaptionLine(RtfDocument& document, std::string_view caption, std::string_view value)
{
    document.AppendLine(Cells({caption, value}));
    document.SetFontBold();
}

void AppendRemarks(RtfDocument& document, std::span<const std::string_view> remarks)
{
    for (const std::string_view remark : remarks)
        if (MoreThanBlanks(remark)) document.AppendLine(remark);
}

void AppendOperatorLine(RtfDocument& document, std::string_view name)
{
    document.AppendLine(Cp1251("Оператор: ") + std::string(name));
    document.AppendEmptyLine();
}

}  // namespace korvel::reports
