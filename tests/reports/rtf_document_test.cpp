// The document operations the report builders rely on: lines in the current
// format and tab stops, red cells, bold captions, empty cells.
#include <gtest/gtest.h>

#include "report_dump.h"
#include "reports/report_blocks.h"
#include "reports/rtf_document.h"

namespace korvel::reports {
namespace {

using test::Dump;
using Lines = std::vector<std::string>;

// A line appended in the regular style, one marking call on it, and the dump lines expected after
// the earlier bold-underline line.
struct MarkCase {
    const char* name;
    const char* line;  // UTF-8, appended in the regular style
    int redColumn;     // 0: SetFontBold instead of SetColorRed
    Lines expected;
};

class MarkTest : public ::testing::TestWithParam<MarkCase> {};

TEST_P(MarkTest, ChangesOnlyTheMarkedStretchOfTheLastLine)
{
    const MarkCase& c = GetParam();
    RtfDocument document;
    document.SetStyle(kBoldUnderline);
    document.AppendLine("x:\ty\tz");  // an earlier line stays as it is
    document.SetStyle(kRegular);
    document.AppendLine(Cp1251(c.line));
    if (c.redColumn > 0)
        document.SetColorRed(c.redColumn);
    else
        document.SetFontBold();
    Lines expected{"|bu:x:\ty\tz"};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    EXPECT_EQ(Dump(document), expected);
    // Marking changes only the stored runs; the current format stays the default regular black.
    EXPECT_EQ(document.CurrentFormat(), RtfFormat{});
}

// SetColorRed(n) makes cell n, counted from 0, italic red together with its closing tab. A last
// cell with no tab after it, or an n past the tabs, leaves the line as it is. SetFontBold bolds up
// to and including the first colon, but only when text follows it, so a lone ":" stays regular.
INSTANTIATE_TEST_SUITE_P(
    Lines, MarkTest,
    ::testing::Values(
        MarkCase{"RedMiddleCell", "A\tB\tC", 1, {"|-:A\t|ir:B\t|-:C"}},
        MarkCase{"RedLastCellNever", "A\tB", 1, {"|-:A\tB"}},
        MarkCase{"RedBeyondTabs", "A\tB\tC", 3, {"|-:A\tB\tC"}},
        MarkCase{"RedThirdOfMany", "N\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12", 11,
                 {"|-:N\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t|ir:11\t|-:12"}},
        MarkCase{"RedEmptyCell", "A\t\tC", 1, {"|-:A\t|ir:\t|-:C"}},
        MarkCase{"BoldCaption", "Путь: D:\\Хром\\", 0, {"|b:Путь:|-: D:\\Хром\\"}},
        MarkCase{"BoldLeadingColon", ":x", 0, {"|b::|-:x"}},
        MarkCase{"BoldOneCharacter", ":", 0, {"|-::"}},
        MarkCase{"BoldNoColon", "x", 0, {"|-:x"}},
        MarkCase{"BoldUpToFirstColon", "a:b:c", 0, {"|b:a:|-:b:c"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RtfDocumentTest, RedCellLosesBoldAndCaptionLosesRed)
{
    RtfDocument document;
    document.SetStyle(kBoldUnderline);
    document.AppendLine("A\tB\tC");
    document.SetColorRed(1);
    document.SetRed(true);
    document.SetStyle(kRegular);
    document.AppendLine("Caption:\tvalue");
    document.SetFontBold();
    // The red cell drops bold and underline and keeps italic red, while the other cells keep bold
    // underline. On the red line the caption is bold black and the rest regular red.
    EXPECT_EQ(Dump(document), (Lines{"|bu:A\t|ir:B\t|bu:C", "|b:Caption:|r:\tvalue"}));
}

TEST(RtfDocumentTest, RedColourCarriesOnUntilChanged)
{
    RtfDocument document;
    document.SetRed(true);
    document.AppendLine("remark");
    document.SetStyle(kBold);
    document.AppendLine("next block");
    document.SetRed(false);
    document.AppendLine("black");
    // Red stays on across a style change until SetRed(false).
    EXPECT_EQ(Dump(document), (Lines{"|r:remark", "|br:next block", "|b:black"}));
}

TEST(RtfDocumentTest, TabStopsSetByIndexKeepHigherOnesAndClearEmptiesAll)
{
    RtfDocument document;
    document.SetTabStops({30, 220, 290});
    document.AppendLine("a");
    document.SetTabStops({120});
    document.AppendLine("b");
    document.AppendEmptyLine();
    // A shorter stop list replaces only the stops it indexes, and an empty line carries the
    // current stops. Clear then drops the paragraphs, the stops and the bold style.
    EXPECT_EQ(Dump(document), (Lines{"30,220,290|-:a", "120,220,290|-:b", "120,220,290"}));
    document.SetStyle(kBold);
    document.Clear();
    document.AppendLine("c");
    EXPECT_EQ(Dump(document), (Lines{"|-:c"}));
}

TEST(RtfDocumentTest, LineBreaksInsideATextMakeSeveralLinesOfOneFormat)
{
    RtfDocument document;
    document.SetStyle(kBold);
    document.AppendLine("one\r\ntwo\rthree\nfour\r\n");
    // CR LF, a lone CR and a lone LF each end a line. A break at the end leaves a last empty
    // paragraph, which dumps as "".
    EXPECT_EQ(Dump(document), (Lines{"|b:one", "|b:two", "|b:three", "|b:four", ""}));
}

TEST(RtfDocumentTest, EmptyCellIsOneBlankAndBlanksStay)
{
    // An empty cell becomes one blank so the cell still shows; longer blank texts are not
    // shortened.
    EXPECT_EQ(ConvE(""), " ");
    EXPECT_EQ(ConvE("   "), "   ");
    EXPECT_EQ(ConvE("1,5"), "1,5");
    const char field[4] = {'a', 'b', 'c', 'd'};  // a full field without terminator
    EXPECT_EQ(ConvE(field), "abcd");
    // Space, tab, CR, LF and 0x1F all count as blank, while a byte above 0x7F counts as text.
    EXPECT_FALSE(MoreThanBlanks(" \t\r\n\x1F"));
    EXPECT_TRUE(MoreThanBlanks("  \xC0"));  // a Cyrillic letter counts
}

}  // namespace
}  // namespace korvel::reports
