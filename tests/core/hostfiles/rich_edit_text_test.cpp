// Reading lines, numbers and names back out of a report text; the key sets
// of the input fields; the time stamp of a calibration write-back.
#include <gtest/gtest.h>

#include "core/calibration/time_string.h"
#include "core/hostfiles/key_sets.h"
#include "core/hostfiles/rich_edit_text.h"
#include "korvel/cp1251.h"
#include "korvel/format_settings.h"

namespace korvel::core {
namespace {

class RichEditText : public ::testing::Test {
protected:
    void SetUp() override { ProgramFormatSettings().DecimalSeparator = ','; }
    void TearDown() override { ProgramFormatSettings() = FormatSettings{}; }
};

TEST_F(RichEditText, LinesEndWithTheirCarriageReturn)
{
    const std::string text = "A\t1\r\nB";
    EXPECT_EQ(GetRichEditLine(text, 0), "A\t1\r");
    EXPECT_EQ(GetRichEditLine(text, 1), "");  // no CR LF after it
    const std::string three = "one\r\ntwo\r\n\r\nfour\r";
    EXPECT_EQ(GetRichEditLine(three, 1), "two\r");
    EXPECT_EQ(GetRichEditLine(three, 2), "\r");
    EXPECT_EQ(GetRichEditLine(three, 3), "");  // a CR at the very end ends no line
    EXPECT_EQ(GetRichEditLine("", 0), "");
}

TEST_F(RichEditText, ValuesAreReadByColumn)
{
    const std::string text = Utf8ToCp1251("Метан\t96,1234\t± 0,012\t -\t1,5E-3\r\n"
                                          "Азот\tx\r\n"
                                          "Вода\t0.5\r\n"
                                          "Один\r\n");
    struct Case {
        int line, column;
        std::optional<double> value;
    };
    for (const Case& c : {Case{0, 1, 96.1234}, Case{0, 2, 0.012}, Case{0, 3, 0.0}, Case{0, 4, 0.0015},
                          Case{0, 9, 0.0015},  // fewer columns: the last one
                          Case{1, 1, std::nullopt}, Case{2, 1, std::nullopt}, Case{0, 0, std::nullopt},
                          Case{3, 0, std::nullopt}, Case{4, 0, std::nullopt}}) {
        SCOPED_TRACE(::testing::Message() << "line " << c.line << ", column " << c.column);
        EXPECT_EQ(GetRichEditValue(text, c.line, c.column), c.value);
    }
    ProgramFormatSettings().DecimalSeparator = '.';
    EXPECT_EQ(GetRichEditValue(text, 2, 1), 0.5);
}

TEST_F(RichEditText, AnUncertaintyKeepsItsDigitsAfterThePlusMinus)
{
    struct Case {
        const char* cell;  // UTF-8
        double value;
    };
    for (const Case& c : {Case{"±0,05", 0.05}, Case{"± 0,05", 0.05}, Case{"±1,5", 1.5}, Case{"±12", 12.0}}) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(GetRichEditValue(Utf8ToCp1251(std::string("Метан\t") + c.cell + "\r\n"), 0, 1), c.value);
    }
}

TEST_F(RichEditText, TheNameLeadsTheLine)
{
    struct Case {
        const char* line;  // UTF-8
        const char* name;
    };
    const Case cases[] = {
        {"Метан\t96,1234\t0,012\r\n", "Метан"},
        {"Диоксид углерода\t0,5\t-\r\n", "Диоксид углерода"},
        {"Азот, сумма\t1,25\t0,02\r\n", "Азот, сумма"},      // a comma in the name
        {"Метан 96,1\r\n", "Метан"},                          // no TAB: the blank before the number
        {"Итого\r\n", "Итого\r"},                             // no comma: the whole line
        {"Примечание\tнет\r\n", "Примечани"},  // TAB, no comma: the last letter before the TAB is dropped
        {"5,25\r\n", "5,2"},                  // digits from the start: the line less its last two
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Cp1251ToUtf8(GetRichEditName(Utf8ToCp1251(c.line), 0)), c.name);
    }
}

TEST(KeySets, HoldTheirCharacters)
{
    struct Case {
        const char* name;
        const CharSet& keys;
        std::string_view members;
    };
    const Case cases[] = {
        {"KeysUnsigned", KeysUnsigned, "0123456789\b"},
        {"KeysSigned", KeysSigned, "0123456789-\b"},
        {"KeysDecimal", KeysDecimal, "0123456789,.\b"},
        {"KeysSignedDecimal", KeysSignedDecimal, "0123456789,.-\b"},
        {"KeysFloat", KeysFloat, "0123456789-,.eE+\b"},
        {"KeysDecimalSeparator", KeysDecimalSeparator, ",."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int code = 0; code < 256; ++code) {
            const char key = static_cast<char>(code);
            EXPECT_EQ(c.keys.Contains(key), c.members.find(key) != std::string_view::npos) << code;
        }
    }
}

TEST(TimeString, IsTwoDigitsEachJoinedByTheTimeSeparator)
{
    EXPECT_EQ(GetTimeString(EncodeDateTime({2024, 3, 5, 7, 5, 9})), "07:05:09");
    EXPECT_EQ(GetTimeString(EncodeDateTime({2024, 3, 5, 23, 59, 59})), "23:59:59");
    ProgramFormatSettings().TimeSeparator = '.';
    EXPECT_EQ(GetTimeString(EncodeDateTime({2024, 3, 5, 0, 0, 0})), "00.00.00");
    ProgramFormatSettings() = FormatSettings{};
}

}  // namespace
}  // namespace korvel::core
