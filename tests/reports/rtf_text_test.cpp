// RTF written and read back: the one byte-level golden of the writer, round
// trips of documents, foreign RTF, cut and nested texts, and the stored
// report's size limit.
#include <gtest/gtest.h>

#include "report_dump.h"
#include "reports/report_blocks.h"
#include "reports/rtf_reader.h"
#include "reports/rtf_writer.h"

namespace korvel::reports {
namespace {

using test::Dump;
using Lines = std::vector<std::string>;

// The fixed start of every written document: code page 1251, one font, a colour table whose entry
// 1 is red, and \fs16, a size given in half-points.
constexpr std::string_view kExpectedStart =
    "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049"
    "{\\fonttbl{\\f0\\fnil\\fcharset204 Microsoft Sans Serif;}}\r\n"
    "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
    "\\viewkind4\\uc1\\pard\\f0\\fs16 ";

TEST(RtfWriterTest, WritesCodePageEscapesTabStopsAndFormatChangesOnly)
{
    RtfDocument document;
    // The backslashes and braces in this text must come out escaped, and the Cyrillic bytes as \'
    // hex pairs.
    document.AppendLine(Cp1251("Путь: D:\\{a}\\"));
    document.SetFontBold();
    // Stops are written in twips, twenty per point, so 30 and 220 become \tx600 and \tx4400. A
    // \pard with stops opens only a line whose stops differ from the line before.
    document.SetTabStops({30, 220});
    document.AppendLine(Cp1251("A\tБ\tC"));
    // The red cell is wrapped in \i\cf1 and \i0\cf0. Format words appear only where the format
    // changes, so the empty line adds only \par.
    document.SetColorRed(1);
    document.AppendEmptyLine();
    document.AppendLine(std::string("x\x01y\x1Fz\x7F", 6));
    const std::string expected = std::string(kExpectedStart) +
                                 "\\b \\'cf\\'f3\\'f2\\'fc:\\b0  D:\\\\\\{a\\}\\\\\\par\r\n"
                                 "\\pard\\tx600\\tx4400 A\\tab \\i\\cf1 \\'c1\\tab \\i0\\cf0 C\\par\r\n"
                                 "\\par\r\n"
                                 "xyz\\par\r\n"  // control characters and DEL are dropped
                                 "}";
    EXPECT_EQ(ToRtf(document), expected);
}

// Every byte from 0x20 to 0xFF except DEL, once plain and once bold between tabs, so each byte's
// escape must read back unchanged.
RtfDocument EveryByteDocument()
{
    std::string bytes;
    for (int c = 0x20; c <= 0xFF; ++c)
        if (c != 0x7F) bytes += static_cast<char>(c);  // DEL is dropped like the control characters
    RtfDocument document;
    document.AppendLine(bytes);
    document.SetStyle(kBold);
    document.AppendLine("\t" + bytes + "\t");
    return document;
}

// Empty paragraphs whose stops appear, change and disappear; the last change edits the stored
// paragraph directly instead of going through SetTabStops.
RtfDocument EmptyLinesDocument()
{
    RtfDocument document;
    document.AppendEmptyLine();
    document.SetTabStops({150, 250});
    document.AppendEmptyLine();
    document.AppendLine(" ");
    document.Clear();  // stops back to none after some were written
    document.SetStyle(kBoldUnderline);
    document.AppendEmptyLine();
    document.SetTabStops({120});
    document.AppendEmptyLine();
    document.AppendEmptyLine();
    document.Paragraphs().back().tabStops.clear();
    document.AppendEmptyLine();
    return document;
}

// Format runs that end exactly at a paragraph end, plus a text that looks like RTF control words
// and must come out escaped.
RtfDocument RunsAtLineEndsDocument()
{
    RtfDocument document;
    document.SetTabStops({100, 180, 260});
    document.SetStyle(kBoldUnderline);
    document.AppendLine("a\tb\tc\t");
    document.SetColorRed(2);  // the red cell ends the line's text
    document.SetRed(true);
    document.SetStyle({.italic = true, .underline = true});
    document.AppendLine("red line");
    document.SetRed(false);
    document.SetStyle(kRegular);
    document.AppendLine(Cp1251("Оператор:\t{\\field{\\*\\fldinst x}}\\par"));
    document.SetFontBold();
    return document;
}

TEST(RtfReaderTest, ReadsBackWhatWasWritten)
{
    const struct {
        const char* name;
        RtfDocument document;
    } cases[] = {
        {"every byte", EveryByteDocument()},
        {"empty lines", EmptyLinesDocument()},
        {"runs at line ends", RunsAtLineEndsDocument()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Dump(ReadRtf(ToRtf(c.document))), Dump(c.document));
        EXPECT_EQ(ReadRtf(ToRtf(c.document)).Paragraphs(), c.document.Paragraphs());
    }
}

TEST(RtfReaderTest, CommentWithControlWordsReadsBackAsText)
{
    const std::string comment = "{\\field{\\*\\fldinst x}}\\par";
    RtfDocument document;
    document.AppendLine(comment);
    // RtfText gives the plain text, each paragraph ended by CR LF, with the control-word
    // look-alike kept as text.
    EXPECT_EQ(RtfText(ToRtf(document)), comment + "\r\n");
}

TEST(RtfReaderTest, SkipsTablesDestinationsFallbacksAndBinaryData)
{
    const std::string rtf =
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}"
        "{\\info{\\title T}}{\\*\\generator g;}{\\stylesheet{\\s0 Normal;}}\r\n"
        "\\pard\\tx1440\\tx2880 a\\u1055?\\uc2\\u-4064??b\\bin3 xyzc{\\b d}\\cf2 e\\tab\\cf1 f\\line "
        "{\\field{\\*\\fldinst HYPERLINK}{\\fldrslt g}}\\~h\\_\\-i\\par}";
    EXPECT_EQ(Dump(ReadRtf(rtf)),
              (Lines{"72,144|-:aП?bc|b:d|r:e\t|-:f", "72,144|-:g h-i"}));
}

TEST(RtfReaderTest, NeverFailsOnACutOrOnDeepNesting)
{
    const RtfDocument document = RunsAtLineEndsDocument();
    const std::string rtf = ToRtf(document);
    // Each prefix of the RTF, from empty to whole, must read into no more paragraphs than were
    // written. All but the last read paragraph must equal the originals, since the last may be
    // cut.
    for (std::size_t cut = 0; cut <= rtf.size(); ++cut) {
        SCOPED_TRACE(cut);
        const RtfDocument readBack = ReadRtf(std::string_view(rtf).substr(0, cut));
        const auto& read = readBack.Paragraphs();
        ASSERT_LE(read.size(), document.Paragraphs().size());
        for (std::size_t i = 0; i + 1 < read.size(); ++i) EXPECT_EQ(read[i], document.Paragraphs()[i]);
    }
    // Text nested 100000 groups deep is dropped, while the top-level text after it still reads.
    const std::string nested = std::string(100000, '{') + "deep\\par" + std::string(100000, '}') + "top\\par";
    EXPECT_EQ(RtfText(nested), "top\r\n");
    EXPECT_EQ(RtfText("a\\'"), "a\r\n");
    EXPECT_EQ(RtfText("}}}a\\u"), "a\r\n");
}

TEST(StoredReportTest, KeepsTheParagraphsThatFitAndClosesTheDocument)
{
    RtfDocument document;
    document.SetTabStops({100, 180});
    for (int i = 0; i < 1000; ++i)
        document.AppendLine(Cp1251("Компонент " + std::to_string(i) + "\t12,345\t\xC2\xB1" "0,012"));
    const std::string full = ToRtf(document);
    // A thousand rows make the full RTF longer than the limit, so the stored text must be cut.
    ASSERT_GT(full.size(), kStoredReportLimit);

    const std::vector<std::uint8_t> stored = StoredReport(document);
    const std::string text(stored.begin(), stored.end());
    ASSERT_LE(text.size(), kStoredReportLimit);
    // The cut falls between whole paragraphs, and the document is closed with its brace.
    EXPECT_TRUE(text.ends_with("\\par\r\n}"));
    // The stored text is the whole RTF of the first k lines, and k + 1 would not fit.
    const std::size_t k = ReadRtf(text).Paragraphs().size();
    RtfDocument first = document;
    first.Paragraphs().resize(k);
    EXPECT_EQ(text, ToRtf(first));
    // first now holds k + 1 paragraphs.
    first.Paragraphs().push_back(document.Paragraphs()[k]);
    EXPECT_GT(ToRtf(first).size(), kStoredReportLimit);

    const std::string whole = ToRtf(first);
    // With a larger limit passed, the whole document is kept byte for byte.
    EXPECT_EQ(StoredReport(first, 1'000'000), std::vector<std::uint8_t>(whole.begin(), whole.end()));
}

}  // namespace
}  // namespace korvel::reports
