// The document model of the rich-text reports.
#include "reports/rtf_document.h"

#include <algorithm>

namespace korvel::reports {

// Joins the texts of all runs, formats dropped; the offsets used by Reformat, SetColorRed and
// SetFontBold are offsets into this text.
std::string RtfParagraph::Text() const
{
    std::string text;
    for (const RtfRun& run : runs) text += run.text;
    return text;
}

void RtfParagraph::Append(const RtfFormat& format, std::string_view text)
{
    // Dropping empty text keeps every run non-empty, and joining a run to an equal-format last run
    // keeps adjacent runs different in format.
    if (text.empty()) return;
    if (!runs.empty() && runs.back().format == format)
        runs.back().text += text;
    else
        runs.push_back({format, std::string(text)});
}

void RtfDocument::Clear()
{
    paragraphs_.clear();
    current_ = {};
    tabStops_.clear();
}

void RtfDocument::SetTabStops(std::initializer_list<int> points)
{
    // The list only grows: with stops {150, 250, 400} set earlier, SetTabStops({30, 220}) leaves
    // {30, 220, 400}.
    if (tabStops_.size() < points.size()) tabStops_.resize(points.size());
    std::copy(points.begin(), points.end(), tabStops_.begin());
}

void RtfDocument::AppendLine(std::string_view text)
{
    for (;;) {
        // Each pass appends one paragraph holding the text up to the next CR or LF, so an empty
        // text gives one empty line and a text ending in a break gives a trailing empty line.
        const std::size_t end = text.find_first_of("\r\n");
        RtfParagraph& line = paragraphs_.emplace_back();
        // Each paragraph keeps a copy of the stops in force now, so a later SetTabStops does not
        // change lines already appended.
        line.tabStops = tabStops_;
        line.Append(current_, text.substr(0, end));
        if (end == std::string_view::npos) return;
        // CR LF counts as one break, a lone CR or LF as one each: "a\r\n\nb" becomes "a", "" and
        // "b".
        const std::size_t next = text.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
        text.remove_prefix(next);
    }
}

void RtfDocument::Reformat(std::size_t begin, std::size_t end, const RtfFormat& format)
{
    // Needs at least one paragraph; SetColorRed and SetFontBold return early on an empty document.
    RtfParagraph& line = paragraphs_.back();
    RtfParagraph reformatted;
    reformatted.tabStops = line.tabStops;
    std::size_t at = 0;
    for (const RtfRun& run : line.runs) {
        const std::size_t runEnd = at + run.text.size();
        // The parts of the run before, inside and after [begin, end).
        const std::size_t cut1 = std::clamp(begin, at, runEnd) - at;
        // Offsets inside the run: a run covering 5..10 with [7, 12) gives cut1 = 2 and cut2 = 5,
        // so its first two characters keep their format and the remaining three take the new one.
        const std::size_t cut2 = std::clamp(end, at, runEnd) - at;
        reformatted.Append(run.format, std::string_view(run.text).substr(0, cut1));
        reformatted.Append(format, std::string_view(run.text).substr(cut1, cut2 - cut1));
        reformatted.Append(run.format, std::string_view(run.text).substr(cut2));
        at = runEnd;
    }
    line = std::move(reformatted);
}

void RtfDocument::SetColorRed(int column)
{
    if (paragraphs_.empty() || column < 1) return;
    const std::string text = paragraphs_.back().Text();
    std::vector<std::size_t> tabs;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\t') tabs.push_back(i);
    // Needs column + 1 TABs: in "a\tb\tc", column 1 recolours "b\t" (characters 2..3), while
    // column 2 finds only two TABs and changes nothing.
    if (tabs.size() < static_cast<std::size_t>(column) + 1) return;
    Reformat(tabs[column - 1] + 1, tabs[column] + 1, RtfFormat{.style = {.italic = true}, .red = true});
}

void RtfDocument::SetFontBold()
{
    if (paragraphs_.empty()) return;
    const std::string text = paragraphs_.back().Text();
    const std::size_t colon = text.find(':');
    // For "Путь: x" the colon is at offset 4 (one byte per character in CP1251), so characters
    // 0..4 become bold.
    if (text.size() < 2 || colon == std::string::npos) return;
    Reformat(0, colon + 1, RtfFormat{.style = kBold});
}

}  // namespace korvel::reports
