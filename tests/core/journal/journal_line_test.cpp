// The journal line: number format, field order, separators and scrambling.
#include <gtest/gtest.h>

#include "core/journal/journal_line.h"
#include "korvel/cp1251.h"
#include "korvel/format_settings.h"

namespace korvel::core {
namespace {

// Sets the program's decimal separator for one test.
class DecimalSeparator {
public:
    // The program's decimal separator is global, so it is saved here and restored in the
    // destructor, and no other test sees the change.
    explicit DecimalSeparator(char separator) : saved_(ProgramFormatSettings().DecimalSeparator)
    {
        ProgramFormatSettings().DecimalSeparator = separator;
    }
    ~DecimalSeparator() { ProgramFormatSettings().DecimalSeparator = saved_; }

private:
    char saved_;
};

TEST(JournalLine, NumbersHaveSevenSignificantDigitsInGeneralFormat)
{
    struct Case {
        double value;
        const char* text;
    };
    // Expected texts rounded by hand to 7 significant digits.
    const Case cases[] = {
        {0.0, "0"},
        {0.5, "0.5"},                           // 12:00
        {0.75, "0.75"},                         // 18:00
        {1.0 / 3, "0.3333333"},                 // 08:00
        {2.0 / 3, "0.6666667"},                 // 16:00
        {49530.0 / 86400, "0.5732639"},         // 13:45:30 = 0.57326388...
        {1.0 / 86400, "0.00001157407"},         // 00:00:01 = 1.1574074e-5, still fixed
        {0.5 / 86400, "5.787037E-6"},           // 00:00:00.5 = 5.787037e-6, exponent form
        {-0.25, "-0.25"},
        {100.0, "100"},
        {1234567.0, "1234567"},
        {12345678.0, "1.234568E7"},
    };
    // General format with seven significant digits: plain notation is used down to 1.157e-5, the
    // exponent form below that and above seven integer digits, written with a capital E and no
    // plus sign.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatJournalNumber(c.value), c.text);
    }
}

TEST(JournalLine, FieldsFollowTheUsersDecimalSeparator)
{
    TChromEvent event;
    event.Time = 45356.5;  // 5 March 2024, 12:00
    event.Source = 1;
    event.Kind = 5;
    event.Text = Utf8ToCp1251("Печать отчета");
    struct Case {
        char separator;
        const char* time;
    };
    // The date part of 45356.5 is dropped, leaving 0.5. A comma or a point is used as given, while
    // any other separator, such as `;`, falls back to a comma; each field, the empty text field
    // included, ends with a TAB.
    for (const Case& c : {Case{',', "0,5"}, Case{'.', "0.5"}, Case{';', "0,5"}}) {
        SCOPED_TRACE(c.separator);
        const DecimalSeparator separator(c.separator);
        EXPECT_EQ(JournalLine(event), std::string(c.time) + "\t0\t1\t5\t" + event.Text + "\t");
    }
}

TEST(JournalLine, MyReplaceStrTurnsBothSeparatorsIntoTheProgramsOne)
{
    const DecimalSeparator separator('.');
    std::string text = "1,5 and 2.5";
    // A comma and a point both become the program's separator, here the point.
    MyReplaceStr(text);
    EXPECT_EQ(text, "1.5 and 2.5");
}

TEST(JournalLine, ALineBreakInTheTextCannotStartAnotherLine)
{
    TChromEvent event;
    event.Text = "a\r\nb\nc";
    const std::string line = JournalLine(event);
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
    // CR LF turns into two spaces and a lone LF into one, so the text stays on a single line.
    EXPECT_NE(line.find("a  b c\t"), std::string::npos);
}

TEST(JournalLine, ScramblingComesBackForEveryByteButTheShiftedControls)
{
    // EncodeLogStr lowers each byte of 32 and up by kJournalShift and leaves control bytes alone.
    // DecodeLogStr raises every byte from 32 - kJournalShift up, so a control byte in that band is
    // changed on decoding and does not come back.
    for (int byte = 0; byte < 256; ++byte) {
        SCOPED_TRACE(byte);
        std::string text(1, static_cast<char>(byte));
        EncodeLogStr(text);
        if (byte >= 32) EXPECT_EQ(static_cast<unsigned char>(text[0]), byte - kJournalShift);
        else EXPECT_EQ(static_cast<unsigned char>(text[0]), byte);
        DecodeLogStr(text);
        const bool comesBack = byte >= 32 || byte < 32 - kJournalShift;
        EXPECT_EQ(static_cast<unsigned char>(text[0]) == byte, comesBack);
    }
}

TEST(JournalLine, TheDividerAndLineEndsAreNeverScrambled)
{
    // The shift keeps TAB, CR and LF below every scrambled byte.
    EXPECT_GT(32 - kJournalShift, '\r');
    std::string line = "0,5\t0\t1\t5\ttext\t";
    EncodeLogStr(line);
    EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 5);
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
}

}  // namespace
}  // namespace korvel::core
