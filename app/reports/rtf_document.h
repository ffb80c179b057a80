// The rich-text document a report builder fills: lines (paragraphs) of
// TAB-separated cells in code page 1251, each with the tab stops in force
// when it was appended and runs of character formats (bold, italic,
// underline, red). The RTF writer and reader turn it into text and back.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace korvel::reports {

// Character style of a run: any set of bold, italic and underline.
struct RtfStyle {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const RtfStyle&) const = default;
};

inline constexpr RtfStyle kRegular{};
inline constexpr RtfStyle kBold{.bold = true};
inline constexpr RtfStyle kBoldUnderline{.bold = true, .underline = true};

// Style and colour (black or red) of a stretch of text.
struct RtfFormat {
    RtfStyle style;
    bool red = false;
    bool operator==(const RtfFormat&) const = default;
};

struct RtfRun {
    RtfFormat format;
    std::string text;  // code page 1251, never empty
    bool operator==(const RtfRun&) const = default;
};

struct RtfParagraph {
    std::vector<int> tabStops;  // points from the left margin, by index
    std::vector<RtfRun> runs;   // adjacent runs differ in format
    bool operator==(const RtfParagraph&) const = default;

    std::string Text() const;
    // Appends text in a format, joining it to the last run when that has the same format.
    void Append(const RtfFormat& format, std::string_view text);
};

class RtfDocument {
public:
    // Empties the document; the current format becomes black regular and
    // every tab stop is cleared.
    void Clear();

    const RtfFormat& CurrentFormat() const { return current_; }
    // The style or colour that the following lines take, until changed again.
    void SetStyle(const RtfStyle& style) { current_.style = style; }
    void SetRed(bool red) { current_.red = red; }

    // Sets the stops 0 .. n-1 to `points` (in points); stops at higher
    // indexes keep what an earlier block set.
    void SetTabStops(std::initializer_list<int> points);
    const std::vector<int>& TabStops() const { return tabStops_; }

    // Appends a line (CP1251) in the current format and tab stops; a text
    // that holds line breaks of its own (CR LF, CR or LF) becomes several lines.
    void AppendLine(std::string_view text);
    void AppendEmptyLine() { AppendLine({}); }

    // Makes the cell after the column-th TAB of the last line red italic
    // (bold and underline dropped), the TAB that ends it included; a cell
    // that ends its line is never coloured. The current format is unchanged.
    void SetColorRed(int column);
    // Makes the last line bold black up to and including its first ':'
    // (italic and underline dropped); a line of fewer than two characters or
    // without ':' is left as it is.
    void SetFontBold();

    const std::vector<RtfParagraph>& Paragraphs() const { return paragraphs_; }
    std::vector<RtfParagraph>& Paragraphs() { return paragraphs_; }

private:
    // Gives the characters [begin, end) of the last line the format `format`.
    void Reformat(std::size_t begin, std::size_t end, const RtfFormat& format);

    std::vector<RtfParagraph> paragraphs_;
    RtfFormat current_;
    std::vector<int> tabStops_;
};

}  // namespace korvel::reports
