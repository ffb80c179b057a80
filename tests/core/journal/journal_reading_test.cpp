// The reading side: tolerant numbers, splitting, dates of file names,
// decoded lines and file listings.
#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

#include "core/journal/journal_reading.h"
#include "korvel/format_settings.h"
#include "temp_folder.h"

namespace korvel::core {
namespace {

// At 14:30 the clock's day differs from its moment, which lets the tests tell "today" from "now".
const TDateTime kNow = EncodeDateTime({2024, 3, 5, 14, 30, 0});

TEST(JournalReading, SafeStrToIntGivesZeroForAnythingButAnInteger)
{
    struct Case {
        const char* text;
        int value;
    };
    // The whole text must be an integer with at most one sign, with spaces allowed around it; a
    // value out of int range, such as 99999999999, gives 0.
    const Case cases[] = {{"5", 5},      {"-12", -12}, {"+7", 7},         {" 16777215 ", 16777215},
                          {"", 0},       {"1.5", 0},   {"12a", 0},        {"a12", 0},
                          {"--1", 0},    {"+", 0},     {"99999999999", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SafeStrToInt(c.text), c.value);
    }
}

TEST(JournalReading, SafeStrToFloatReadsEitherSeparatorAndExponents)
{
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {{"0,5", 0.5},   {"0.5", 0.5},         {"5,787037E-6", 5.787037e-6},
                          {"-0.25", -0.25}, {"1e3", 1000},      {"", 0},
                          {"abc", 0},     {"1,2,3", 0},         {"inf", 0},
                          {"nan", 0},     {"0,5x", 0}};
    // Both separators are read whatever the program's setting is, while inf, nan, a second
    // separator or trailing text give 0.
    for (char separator : {',', '.'}) {
        ProgramFormatSettings().DecimalSeparator = separator;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.text) + " with separator " + separator);
            EXPECT_DOUBLE_EQ(SafeStrToFloat(c.text), c.value);
        }
    }
    // The global format settings are put back from the locale, so later tests are unaffected.
    ProgramFormatSettings() = FormatSettingsFromLocale();
}

TEST(JournalReading, StrToStringsKeepsEmptyPartsOnlyWhenAsked)
{
    struct Case {
        const char* text;
        const char* separator;
        bool keepEmpty;
        std::vector<std::string> parts;
    };
    const Case cases[] = {
        {"a\tb\t\tc\t", "\t", true, {"a", "b", "", "c"}},  // no empty rest after the last divider
        {"a\tb\t\tc\t", "\t", false, {"a", "b", "c"}},
        {"1-13-2024", "-", true, {"1", "13", "2024"}},
        {"a::b::", "::", true, {"a", "b"}},
        {"", "-", true, {}},
        {"-", "-", true, {""}},
        {"notes", "-", true, {"notes"}},
        {"a-b", "", true, {"a-b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The list starts with "stale" to show that StrToStrings empties it before filling it.
        std::vector<std::string> list = {"stale"};
        StrToStrings(c.text, c.separator, list, c.keepEmpty);
        EXPECT_EQ(list, c.parts);
    }
}

TEST(JournalReading, DecodeEventDateReadsDayMonthYear)
{
    const platform::FixedClock clock(kNow);
    struct Case {
        const char* name;
        TDateTime date;
    };
    const Case cases[] = {
        {"5-3-2024", EncodeDateTime({2024, 3, 5})},
        {"29-2-2024", EncodeDateTime({2024, 2, 29})},
        {"7-5-2024-copy", EncodeDateTime({2024, 5, 7})},  // only the first three parts count
        {"29-2-2023", 0},                                  // no such day
        {"1-13-2024", 0},                                  // no such month
        {"a-b-c", 0},
        {"notes", kNow},                                   // fewer than three parts: now
        {"1-2", kNow},
        {"1-2-", kNow},                                    // the empty rest is no part
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Dates are read as day, month, year; an impossible date gives 0, while fewer than three
        // parts gives the clock's moment itself, time included.
        EXPECT_EQ(DecodeEventDate(c.name, clock), c.date);
    }
}

TEST(JournalReading, ATimeOfZeroBecomesTodaysDate)
{
    const platform::FixedClock clock(kNow);
    // A time of 0, or text that cannot be read, gives midnight of the clock's day; any other
    // fraction is returned as it is, with no date added.
    EXPECT_EQ(DecodeEventTime("0", clock), EncodeDateTime({2024, 3, 5}));
    EXPECT_EQ(DecodeEventTime("garbage", clock), EncodeDateTime({2024, 3, 5}));
    EXPECT_DOUBLE_EQ(DecodeEventTime("0,75", clock), 0.75);
}

TEST(JournalReading, ALineWithFewerThanFiveFieldsLeavesTheEvent)
{
    const platform::FixedClock clock(kNow);
    struct Case {
        const char* line;
        bool decoded;
    };
    const Case cases[] = {
        {"", false},
        {"0,5\t0\t1\t5", false},
        {"0,5\t0\t1\t5\t", false},    // four fields: the empty rest counts for nothing
        {"0,5\t0\t1\t5\t\t", true},  // five, the text empty
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TChromEvent event;
        event.Kind = 77;
        event.Text = "before";
        std::string scrambled = c.line;
        EncodeLogStr(scrambled);
        // The line is first scrambled as the writer would do it, so GetDecodedEvent has to decode
        // it in place before it can split it.
        EXPECT_EQ(GetDecodedEvent(scrambled, event, clock), c.decoded);
        EXPECT_EQ(scrambled, c.line);  // decoded in place
        // When decoding fails, Kind and Text keep the values they had before the call.
        EXPECT_EQ(event.Kind, c.decoded ? 5 : 77);
        EXPECT_EQ(event.Text, c.decoded ? "" : "before");
    }
}

TEST(JournalReading, ATabInTheTextSplitsItAndOnlyFiveFieldsAreUsed)
{
    const platform::FixedClock clock(kNow);
    TChromEvent written;
    written.Time = 0.5;
    written.Source = 1;
    written.Kind = 6;
    written.Text = "first\tsecond";
    written.Device = 4;
    // JournalLine leaves a TAB in the text as it is, so on reading the text splits in two and only
    // its first part fills Text.
    std::string line = JournalLine(written);
    EncodeLogStr(line);

    TChromEvent read;
    read.Device = 9;
    ASSERT_TRUE(GetDecodedEvent(line, read, clock));
    EXPECT_DOUBLE_EQ(read.Time, 0.5);
    EXPECT_EQ(read.Value, 0);
    EXPECT_EQ(read.Source, 1);
    EXPECT_EQ(read.Kind, 6);
    EXPECT_EQ(read.Text, "first");
    EXPECT_EQ(read.Device, 9);  // not part of the line
}

TEST(JournalReading, BuildFileListListsMatchingFilesByName)
{
    const test::TempFolder folder;
    for (const char* name : {"7-5-2024.g_log", "notes.g_log", "1-13-2024.g_log", "7-5-2024.txt"})
        std::ofstream(folder.Dir() + name) << "x";
    // A folder whose name matches the pattern tests how the attribute filter handles directories.
    mkdir((folder.Dir() + "sub.g_log").c_str(), 0700);

    std::vector<std::string> list = {"kept"};
    // Attributes of 0 leave the folder out; the matching names are appended after the existing
    // "kept" entry, in name order.
    EXPECT_TRUE(BuildFileList(folder.Dir() + "*.g_log", 0, list));
    EXPECT_EQ(list, (std::vector<std::string>{"kept", "1-13-2024.g_log", "7-5-2024.g_log", "notes.g_log"}));

    list.clear();
    EXPECT_TRUE(BuildFileList(folder.Dir() + "*.g_log", kFileAttributesAny, list));
    // kFileAttributesAny lets the sub.g_log folder in as a fourth entry.
    EXPECT_EQ(list.size(), 4u);  // the folder too

    list.clear();
    // No match and a missing folder both return false and add nothing to the list.
    EXPECT_FALSE(BuildFileList(folder.Dir() + "*.d_log", kFileAttributesAny, list));
    EXPECT_FALSE(BuildFileList(folder.Dir() + "missing/*.g_log", kFileAttributesAny, list));
    EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace korvel::core
