// Report documents as readable lines for comparing with expected texts:
// "stops|format:text|format:text", the stops in points joined by ',', each
// run's format as letters b (bold), i (italic), u (underline), r (red) or
// "-" for black regular, the text in UTF-8.
#pragma once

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

}  // namespace korvel::reports::test
