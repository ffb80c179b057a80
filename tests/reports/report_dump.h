// Report documents as readable lines for comparing with expected texts:
// "stops|format:text|format:text", the stops in points joined by ',', each
// run's format as letters b (bold), i (italic), u (underline), r (red) or
// "-" for black regular, the text in UTF-8.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "korvel/cp1251.h"
#include "reports/rtf_reader.h"
#include "reports/rtf_writer.h"

namespace korvel::reports::test {

inline std::string DumpParagraph(const RtfParagraph& paragraph)
{
    std::string line;
    for (std::size_t i = 0; i < paragraph.tabStops.size(); ++i) {
        if (i > 0) line += ',';
        line += std::to_string(paragraph.tabStops[i]);
    }
    for (const RtfRun& run : paragraph.runs) {
        const RtfFormat& f = run.format;
        std::string letters;
        if (f.style.bold) letters += 'b';
        if (f.style.italic) letters += 'i';
        if (f.style.underline) letters += 'u';
        if (f.red) letters += 'r';
        line += '|';
        line += letters.empty() ? "-" : letters;
        line += ':';
        line += Cp1251ToUtf8(run.text);
    }
    return line;
}

inline std::vector<std::string> Dump(const RtfDocument& document)
{
    std::vector<std::string> lines;
    for (const RtfParagraph& paragraph : document.Paragraphs()) lines.push_back(DumpParagraph(paragraph));
    return lines;
}

// The document as it reads back from its RTF.
inline std::vector<std::string> StoredDump(const RtfDocument& document)
{
    return Dump(ReadRtf(ToRtf(document)));
}

// The lines from the first that holds `first` up to the one before the first
// after it that holds `end` (to the last line when none does).
inline std::vector<std::string> Between(const std::vector<std::string>& lines, const std::string& first,
                                        const std::string& end)
{
    const auto holds = [](const std::string& text) {
        return [text](const std::string& line) { return line.find(text) != std::string::npos; };
    };
    const auto from = std::find_if(lines.begin(), lines.end(), holds(first));
    return std::vector<std::string>(from, std::find_if(from, lines.end(), holds(end)));
}

}  // namespace korvel::reports::test
