// Writing a report document as RTF.
#include "reports/rtf_writer.h"

#include <limits>
#include <string_view>

namespace korvel::reports {
namespace {

// Font table with the font of the program's hidden rich-edit control
// (Cyrillic character set), red as colour 1, 8 points (\fs counts half points).
constexpr std::string_view kDocumentStart =
    "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049"
    "{\\fonttbl{\\f0\\fnil\\fcharset204 Microsoft Sans Serif;}}\r\n"
    "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
    "\\viewkind4\\uc1\\pard\\f0\\fs16 ";
constexpr std::string_view kDocumentEnd = "}";
constexpr int kTwipsPerPoint = 20;

// Writes paragraph after paragraph, each as one piece, remembering the tab
// stops and the character format the text so far leaves in force.
class ParagraphWriter {
public:
    std::string Write(const RtfParagraph& paragraph)
    {
        std::string out;
        if (paragraph.tabStops != tabStops_) {
            out += "\\pard";
            for (int stop : paragraph.tabStops) out += "\\tx" + std::to_string(stop * kTwipsPerPoint);
            out += ' ';
            tabStops_ = paragraph.tabStops;
        }
        for (const RtfRun& run : paragraph.runs) {
            out += FormatWords(run.format);
            AppendEscaped(out, run.text);
        }
        out += "\\par\r\n";
        return out;
    }

private:
    std::string FormatWords(const RtfFormat& format)
    {
        std::string words;
        const auto change = [&words](bool was, bool now, const char* on, const char* off) {
            if (was != now) words += now ? on : off;
        };
        change(format_.style.bold, format.style.bold, "\\b", "\\b0");
        change(format_.style.italic, format.style.italic, "\\i", "\\i0");
        change(format_.style.underline, format.style.underline, "\\ul", "\\ulnone");
        change(format_.red, format.red, "\\cf1", "\\cf0");
        format_ = format;
        if (!words.empty()) words += ' ';
        return words;
    }

    static void AppendEscaped(std::string& out, std::string_view text)
    {
        static constexpr char kHex[] = "0123456789abcdef";
        for (const char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            if (c == '\\' || c == '{' || c == '}') {
                out += '\\';
                out += c;
            } else if (c == '\t') {
                out += "\\tab ";
            } else if (byte >= 0x80) {
                out += "\\'";
                out += kHex[byte >> 4];
                out += kHex[byte & 0xF];
            } else if (byte >= 0x20 && byte != 0x7F) {
                out += c;
            }  // other control characters and DEL have no place in a line
        }
    }

    std::vector<int> tabStops_;
    RtfFormat format_;
};

// The document start, every paragraph that fits in `limit` bytes with the
// end after it, and the end.
std::string Render(const RtfDocument& document, std::size_t limit)
{
    std::string rtf(kDocumentStart);
    ParagraphWriter writer;
    for (const RtfParagraph& paragraph : document.Paragraphs()) {
        const std::string piece = writer.Write(paragraph);
        if (rtf.size() + piece.size() + kDocumentEnd.size() > limit) break;
        rtf += piece;
    }
    rtf += kDocumentEnd;
    return rtf;
}

}  // namespace

std::string ToRtf(const RtfDocument& document)
{
    return Render(document, std::numeric_limits<std::size_t>::max());
}

std::vector<std::uint8_t> StoredReport(const RtfDocument& document, std::size_t limit)
{
    const std::string rtf = Render(document, limit);
    return {rtf.begin(), rtf.end()};
}

}  // namespace korvel::reports
