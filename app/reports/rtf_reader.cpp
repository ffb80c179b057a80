// A tolerant reader of RTF: one pass over the text with an explicit stack of
// groups, so neither deep nesting nor a cut anywhere can make it fail.
#include "reports/rtf_reader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "korvel/cp1251.h"

namespace korvel::reports {
namespace {

// Groups nested deeper than this are read as skipped text.
constexpr std::size_t kMaxDepth = 64;
// \txN gives stops in twips; dividing by 20 turns \tx3000 into a stop at 150 points.
constexpr int kTwipsPerPoint = 20;

// Destinations whose text is no part of the document.
constexpr std::array<std::string_view, 19> kSkippedDestinations = {
    "fonttbl", "stylesheet", "info",    "pict",      "object",     "header",      "headerl",
    "headerr", "headerf",    "footer",  "footerl",   "footerr",    "footerf",     "footnote",
    "listtable", "listoverridetable", "rsidtbl", "generator", "themedata"};

// The state of one brace group; opening a group copies the enclosing one and closing it restores
// the outer state, so a format set inside braces ends with them.
struct Group {
    RtfFormat format;
    bool skipped = false;     // a destination whose text is not shown
    bool colorTable = false;  // the colour table
    int unicodeFallback = 1;  // \ucN: characters that stand in for each \uN
};

// A control word and its numeric parameter.
struct ControlWord {
    std::string_view name;
    bool hasParameter = false;
    long parameter = 0;
};

// Builds UTF-8 for code points up to 0xFFFF and converts that to CP1251; 1046 (0x416) becomes the
// bytes 0xD0 0x96 before conversion.
std::string Cp1251OfCodePoint(long codePoint)
{
    if (codePoint < 0) codePoint += 65536;  // \uN writes code points above 32767 as negative numbers
    if (codePoint < 0x80) return std::string(1, static_cast<char>(codePoint));
    std::string utf8;
    if (codePoint < 0x800) {
        utf8 += static_cast<char>(0xC0 | (codePoint >> 6));
    } else {
        utf8 += static_cast<char>(0xE0 | ((codePoint >> 12) & 0x0F));
        utf8 += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    }
    utf8 += static_cast<char>(0x80 | (codePoint & 0x3F));
    return Utf8ToCp1251(utf8);
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

class Reader {
public:
    // The bottom group is never popped, so Current() always has a group, even after stray closing
    // braces.
    explicit Reader(std::string_view rtf) : rtf_(rtf) { groups_.push_back({}); }

    RtfDocument Read()
    {
        while (at_ < rtf_.size()) {
            const char c = rtf_[at_++];
            switch (c) {
            case '{': OpenGroup(); break;
            case '}': CloseGroup(); break;
            case '\\': ReadControl(); break;
            case '\r':
            // Raw line breaks in RTF are no text; a paragraph ends only at \par, \line or an
            // escaped CR or LF.
            case '\n': break;
            default: Text(std::string_view(&c, 1)); break;
            }
        }
        // Text left after the last \par is kept as a paragraph only when it holds something.
        if (!paragraph_.runs.empty()) EndParagraph();
        return std::move(document_);
    }

private:
    Group& Current() { return groups_.back(); }
    bool Skipping() { return overflow_ > 0 || Current().skipped; }

    void OpenGroup()
    {
        // Past the depth limit only a count is kept, and Skipping() hides everything until the
        // same number of braces has closed.
        if (groups_.size() >= kMaxDepth)
            ++overflow_;
        else
            groups_.push_back(Current());
    }

    void CloseGroup()
    {
        if (overflow_ > 0)
            --overflow_;
        else if (groups_.size() > 1)
            groups_.pop_back();
    }

    void ReadControl()
    {
        if (at_ >= rtf_.size()) return;
        const char c = rtf_[at_];
        // A backslash and one non-letter is a control symbol; a backslash at the very end of the
        // text is ignored.
        if (!IsLetter(c)) {
            ++at_;
            ControlSymbol(c);
            return;
        }
        ControlWord word;
        const std::size_t start = at_;
        while (at_ < rtf_.size() && IsLetter(rtf_[at_])) ++at_;
        word.name = rtf_.substr(start, at_ - start);
        bool negative = false;
        if (at_ < rtf_.size() && rtf_[at_] == '-') {
            negative = true;
            ++at_;
        }
        while (at_ < rtf_.size() && rtf_[at_] >= '0' && rtf_[at_] <= '9') {
            // Parameters are 16-bit in RTF; larger ones are cut rather than overflowing.
            word.parameter = std::min(word.parameter * 10 + (rtf_[at_] - '0'), 1L << 30);
            word.hasParameter = true;
            ++at_;
        }
        if (negative) word.parameter = -word.parameter;
        if (at_ < rtf_.size() && rtf_[at_] == ' ') ++at_;  // the delimiter belongs to the word
        Control(word);
    }

    void ControlSymbol(char c)
    {
        switch (c) {
        case '\'': {
            // \'hh needs two hex digits; with fewer, the symbol is dropped and the characters
            // after it are read as plain text.
            const int high = at_ < rtf_.size() ? HexDigit(rtf_[at_]) : -1;
            const int low = at_ + 1 < rtf_.size() ? HexDigit(rtf_[at_ + 1]) : -1;
            if (high < 0 || low < 0) return;
            at_ += 2;
            const char byte = static_cast<char>(high * 16 + low);
            Text(std::string_view(&byte, 1));
            return;
        }
        case '\\':
        case '{':
        case '}': Text(std::string_view(&c, 1)); return;
        case '~': Text(" "); return;
        case '_': Text("-"); return;
        // \* marks the group as a destination to skip.
        case '*': Current().skipped = true; return;
        case '\r':
        case '\n': EndParagraph(); return;
        default: return;  // optional hyphen and the rest show nothing
        }
    }

    void Control(const ControlWord& word)
    {
        const std::string_view name = word.name;
        // A word without parameter or with a non-zero one switches on: \b and \b1 set bold, \b0
        // clears it.
        const bool on = !word.hasParameter || word.parameter != 0;
        RtfFormat& format = Current().format;
        if (name == "par" || name == "line") {
            if (!Skipping()) EndParagraph();
        } else if (name == "pard") {
            // \pard drops all stops; each \tx after it adds the next one, up to 64.
            tabStops_.clear();
        } else if (name == "tx") {
            if (tabStops_.size() < 64) tabStops_.push_back(static_cast<int>(word.parameter / kTwipsPerPoint));
        } else if (name == "tab") {
            Text("\t");
        } else if (name == "plain") {
            format = {};
        } else if (name == "b") {
            format.style.bold = on;
        } else if (name == "i") {
            format.style.italic = on;
        } else if (name == "ul") {
            format.style.underline = on;
        } else if (name == "ulnone") {
            format.style.underline = false;
        } else if (name == "cf") {
            // \cfN picks the N-th colour entry; an index beyond the table or a colour that is not
            // red gives black.
            const auto index = static_cast<std::size_t>(std::max(0L, word.parameter));
            format.red = index < redColors_.size() && redColors_[index];
        } else if (name == "colortbl") {
            Current().colorTable = true;
            // The colour table's text is not shown; Text counts its ';' to close entries.
            Current().skipped = true;
        } else if (name == "red" || name == "green" || name == "blue") {
            if (Current().colorTable) (name == "red" ? red_ : name == "green" ? green_ : blue_) = word.parameter;
        } else if (name == "u" && word.hasParameter) {
            Text(Cp1251OfCodePoint(word.parameter));
            // The fallback counter is set after the converted character, so the next
            // unicodeFallback characters (one by default) are dropped, whether plain, from \'hh or
            // from a symbol.
            fallbackLeft_ = Current().unicodeFallback;
        } else if (name == "uc") {
            Current().unicodeFallback = static_cast<int>(std::clamp(word.parameter, 0L, 16L));
        } else if (name == "bin") {
            // \binN skips N raw bytes, never past the end of the text.
            at_ += std::min(static_cast<std::size_t>(std::max(0L, word.parameter)), rtf_.size() - at_);
        } else if (std::find(kSkippedDestinations.begin(), kSkippedDestinations.end(), name) !=
                   kSkippedDestinations.end()) {
            Current().skipped = true;
        }
    }

    void Text(std::string_view text)
    {
        // Each ';' closes one colour entry from the components read since the previous one, so an
        // empty first entry ("\colortbl;") becomes index 0.
        if (Current().colorTable && overflow_ == 0) {
            for (const char c : text)
                if (c == ';') ColorEntry();
            return;
        }
        for (const char c : text) {
            if (fallbackLeft_ > 0) {
                --fallbackLeft_;
                continue;
            }
            // Control characters other than TAB are dropped, for example a 0x0D written as \'0d.
            const bool control = static_cast<unsigned char>(c) < 0x20 && c != '\t';
            if (!Skipping() && !control) paragraph_.Append(Current().format, std::string_view(&c, 1));
        }
    }

    // A colour counts as red when red dominates it.
    void ColorEntry()
    {
        // \red255\green0\blue0; counts as red, while \red200\green100\blue0; does not, because its
        // green is 64 or more.
        redColors_.push_back(red_ >= 128 && green_ < 64 && blue_ < 64);
        red_ = green_ = blue_ = 0;
    }

    void EndParagraph()
    {
        // The paragraph takes the stops in force when it ends, not those in force when it began.
        paragraph_.tabStops = tabStops_;
        document_.Paragraphs().push_back(std::move(paragraph_));
        paragraph_ = {};
    }

    std::string_view rtf_;
    std::size_t at_ = 0;
    std::vector<Group> groups_;
    std::size_t overflow_ = 0;  // groups opened beyond kMaxDepth
    int fallbackLeft_ = 0;
    std::vector<bool> redColors_;
    long red_ = 0, green_ = 0, blue_ = 0;
    std::vector<int> tabStops_;
    RtfParagraph paragraph_;
    RtfDocument document_;
};

}  // namespace

RtfDocument ReadRtf(std::string_view rtf)
{
    return Reader(rtf).Read();
}

std::string RtfText(std::string_view rtf)
{
    const RtfDocument document = ReadRtf(rtf);
    std::string text;
    // Every paragraph, the last one included, is followed by CR LF.
    for (const RtfParagraph& paragraph : document.Paragraphs()) text += paragraph.Text() + "\r\n";
    return text;
}

}  // namespace korvel::reports
