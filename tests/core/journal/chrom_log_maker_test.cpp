// The journal component: modes, file names, appending lines, clean-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include "core/journal/chrom_log_maker.h"
#include "core/journal/journal_reading.h"
#include "temp_folder.h"

namespace korvel::core {
namespace {

namespace fs = std::filesystem;

// At noon the time of day is 0.5 of a day, which TwoEventsInOneSecond checks for the second event.
const TDateTime k5March2024Noon = EncodeDateTime({2024, 3, 5, 12, 0, 0});

std::string FileText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    // Binary mode keeps the CR LF line ends exactly as they were written.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class ChromLogMakerTest : public ::testing::Test {
protected:
    // log_ is declared after folder_ and clock_, so both exist before log_ is built from them;
    // reordering the members would hand it unbuilt objects.
    ChromLogMakerTest() : log_(folder_.Path().string(), clock_)
    {
        log_.SetGasMode(true);
        // Only the root is made here: the writer creates the JournalN subfolder itself, but loses
        // the event when the root is missing.
        fs::create_directory(folder_.Dir() + "Journals_Gas");
    }

    // Source is set to 1 and device is the journal number as it stands, so device 1 writes into
    // Journal1.
    void Write(int device, int kind, const std::string& text, bool flag = false)
    {
        TChromEvent event;
        event.Time = clock_.Now();
        event.Source = 1;
        event.Kind = kind;
        event.Device = device;
        event.Text = text;
        event.Flag = flag;
        log_.SetNewEvent(event);
    }

    std::vector<TChromEvent> Events(const std::string& relativePath)
    {
        std::vector<TChromEvent> events;
        // The path is streamed into the failure message, so a file that cannot be read names
        // itself.
        EXPECT_TRUE(ReadJournalFile(folder_.Dir() + relativePath, events, clock_)) << relativePath;
        return events;
    }

    test::TempFolder folder_;
    platform::FixedClock clock_{k5March2024Noon};
    TChromLogMaker log_;
};

// Each gas mode has a root of its own, and every one of them uses `.g_log`; with no mode on, the
// root is Journals and the extension `.d_log`.
TEST(ChromLogMaker, EachModeHasItsRootAndExtension)
{
    struct Case {
        void (TChromLogMaker::*set)(bool);
        const char* root;
    };
    const Case cases[] = {
        {&TChromLogMaker::SetGasMode, "Journals_Gas"},
        {&TChromLogMaker::SetGasSulfurMode, "Journals_GasS"},
        {&TChromLogMaker::SetGasHeliumMode, "Journals_GasHe"},
        {&TChromLogMaker::SetGasMviMode, "Journals_GasMvi"},
        {&TChromLogMaker::SetGasISOMode, "Journals_GasIso"},
        {&TChromLogMaker::SetGasLiquidMode, "Journals_GasLiquid"},
        {&TChromLogMaker::SetGasAirMode, "Journals_GasAir"},
    };
    TChromLogMaker log("/program");
    EXPECT_EQ(log.GetReportDir(), "Journals");
    EXPECT_EQ(log.GetExtension(), ".d_log");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root);
        (log.*c.set)(true);
        EXPECT_EQ(log.GetReportDir(), c.root);
        EXPECT_EQ(log.GetReportPath(), std::string(c.root) + "/Journal");
        EXPECT_EQ(log.GetExtension(), ".g_log");
    }
}

TEST(ChromLogMaker, ModesExcludeEachOther)
{
    TChromLogMaker log("/program");
    log.SetGasMode(true);
    log.SetGasAirMode(true);
    EXPECT_TRUE(log.GasAirMode());
    EXPECT_FALSE(log.GasMode());
    EXPECT_EQ(log.GetReportDir(), "Journals_GasAir");
    EXPECT_EQ(log.GetExtension(), ".g_log");
    // Switching off a mode that is not on leaves the current mode in place.
    log.SetGasMode(false);  // another mode switched off changes nothing
    EXPECT_TRUE(log.GasAirMode());
    log.SetGasAirMode(false);
    EXPECT_EQ(log.GetReportDir(), "Journals");
    EXPECT_EQ(log.GetExtension(), ".d_log");
}

TEST(ChromLogMaker, DefaultsOfTheComponent)
{
    const TChromLogMaker log("/program");
    EXPECT_TRUE(log.Enabled());
    EXPECT_EQ(log.DayKeep(), 30);
    EXPECT_FALSE(log.GasMode() || log.GasSulfurMode() || log.GasHeliumMode() || log.GasMviMode() ||
                 log.GasISOMode() || log.GasLiquidMode() || log.GasAirMode());
}

TEST(ChromLogMaker, FileNamesAreDayMonthYearWithoutLeadingZeros)
{
    TChromLogMaker log("/program/");
    log.SetGasMode(true);
    struct Case {
        CivilDateTime date;
        const char* name;
    };
    // The time of day plays no part in the name; day and month have no leading zero, while the
    // year is padded to four digits, so 987 becomes 0987.
    const Case cases[] = {
        {{2024, 3, 5, 23, 59, 59}, "5-3-2024.g_log"},
        {{2024, 11, 15}, "15-11-2024.g_log"},
        {{987, 1, 1}, "1-1-0987.g_log"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TDateTime date = EncodeDateTime(c.date);
        EXPECT_EQ(log.GetCurrentFileName(1, date), std::string("/program/Journals_Gas/Journal1/") + c.name);
        // With the third argument true, the file goes straight into the given folder, with a slash
        // added, and no JournalN folder is used.
        EXPECT_EQ(log.GetCurrentFileName(1, date, true, "/elsewhere"), std::string("/elsewhere/") + c.name);
    }
}

TEST_F(ChromLogMakerTest, TwoEventsInOneSecondAppendTwoLinesInOrder)
{
    Write(1, 3, "first");
    Write(1, 5, "second");
    const std::string file = "Journals_Gas/Journal1/5-3-2024.g_log";
    const std::vector<TChromEvent> events = Events(file);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].Text, "first");
    EXPECT_EQ(events[0].Kind, 3);
    EXPECT_EQ(events[1].Text, "second");
    EXPECT_EQ(events[1].Kind, 5);
    // Only the fraction of the day is stored, so the noon event reads back as 0.5; the date comes
    // from the file name.
    EXPECT_DOUBLE_EQ(events[1].Time, 0.5);
    // Each line ends with CR LF and ends its fields with a TAB.
    const std::string text = FileText(folder_.Dir() + file);
    // The last three bytes are the TAB that ends the text field followed by CR LF, and two LF
    // bytes mean exactly two lines.
    EXPECT_EQ(text.substr(text.size() - 3), "\t\r\n");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
}

TEST_F(ChromLogMakerTest, AnEventJustAfterMidnightStartsANewFile)
{
    // The file is chosen by the event's own date, so 23:59:59.900 and 00:00:01 land in two files
    // even though they are two seconds apart.
    clock_.Set(EncodeDateTime({2024, 3, 5, 23, 59, 59, 900}));
    Write(2, 2, "late");
    clock_.Set(EncodeDateTime({2024, 3, 6, 0, 0, 1}));
    Write(2, 2, "early");
    ASSERT_EQ(Events("Journals_Gas/Journal2/5-3-2024.g_log").size(), 1u);
    const std::vector<TChromEvent> next = Events("Journals_Gas/Journal2/6-3-2024.g_log");
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].Text, "early");
}

TEST_F(ChromLogMakerTest, AnEventAtMidnightWritesZeroAndReadsBackAsToday)
{
    clock_.Set(EncodeDateTime({2024, 3, 6}));
    Write(1, 7, "midnight");
    std::string line = FileText(folder_.Dir() + "Journals_Gas/Journal1/6-3-2024.g_log");
    // DecodeLogStr undoes the scrambling so that the plain first field can be checked.
    DecodeLogStr(line);
    EXPECT_EQ(line.substr(0, 2), "0\t");
    // The clock moves three days on before reading; a stored time of 0 is read as the reader's
    // today, not as the day in the file name.
    clock_.Set(EncodeDateTime({2024, 3, 9, 10, 0, 0}));
    const std::vector<TChromEvent> events = Events("Journals_Gas/Journal1/6-3-2024.g_log");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Time, EncodeDateTime({2024, 3, 9}));
}

TEST_F(ChromLogMakerTest, AFlaggedEventIsWrittenWithTheFlagKind)
{
    Write(1, 4, "flagged", true);
    const std::vector<TChromEvent> events = Events("Journals_Gas/Journal1/5-3-2024.g_log");
    ASSERT_EQ(events.size(), 1u);
    // A set Flag replaces the given kind 4 with 16777215 in the written line.
    EXPECT_EQ(events[0].Kind, 16777215);
}

TEST_F(ChromLogMakerTest, LinesAreAppendedAndWhatWasThereStays)
{
    fs::create_directory(folder_.Dir() + "Journals_Gas/Journal3");
    const std::string path = folder_.Dir() + "Journals_Gas/Journal3/5-3-2024.g_log";
    // These bytes stand in for a line the journal did not write; the writer must append after them
    // rather than truncate.
    std::ofstream(path, std::ios::binary) << "earlier bytes\r\n";
    Write(3, 1, "appended");
    const std::string text = FileText(path);
    EXPECT_EQ(text.rfind("earlier bytes\r\n", 0), 0u);
    const std::vector<TChromEvent> events = Events("Journals_Gas/Journal3/5-3-2024.g_log");
    ASSERT_EQ(events.size(), 1u);  // the foreign line has no five fields
    EXPECT_EQ(events[0].Text, "appended");
}

TEST_F(ChromLogMakerTest, AJournalFileThatIsALinkIsNeitherWrittenNorRead)
{
    fs::create_directory(folder_.Dir() + "Journals_Gas/Journal3");
    const std::string target = folder_.Dir() + "elsewhere";
    std::ofstream(target, std::ios::binary) << "someone else's file\r\n";
    // A symbolic link sits where the journal file belongs. The writer must not write through it,
    // so the target keeps its text, and the reader refuses the path.
    fs::create_symlink(target, folder_.Dir() + "Journals_Gas/Journal3/5-3-2024.g_log");
    Write(3, 1, "not through the link");
    EXPECT_EQ(FileText(target), "someone else's file\r\n");
    std::vector<TChromEvent> events;
    EXPECT_FALSE(ReadJournalFile(folder_.Dir() + "Journals_Gas/Journal3/5-3-2024.g_log", events, clock_));
}

TEST_F(ChromLogMakerTest, ADisabledJournalWritesNothingAndCallsNoHandler)
{
    int calls = 0;
    // Both handlers bump one counter, so any call of either shows up.
    log_.SetBeforeWriteFile([&](TChromLogMaker&) { ++calls; });
    log_.SetAfterWriteFile([&](TChromLogMaker&) { ++calls; });
    log_.SetEnabled(false);
    Write(1, 2, "dropped");
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(fs::exists(folder_.Dir() + "Journals_Gas/Journal1"));
}

TEST_F(ChromLogMakerTest, AMissingRootLosesTheEventQuietly)
{
    // With the root gone, both handlers are still called, in the order before then after, each
    // with log_ as the sender; the root is not made again.
    fs::remove(folder_.Dir() + "Journals_Gas");
    std::vector<std::string> calls;
    log_.SetBeforeWriteFile([&](TChromLogMaker& sender) { calls.push_back(&sender == &log_ ? "before" : "?"); });
    log_.SetAfterWriteFile([&](TChromLogMaker& sender) { calls.push_back(&sender == &log_ ? "after" : "?"); });
    Write(1, 2, "lost");
    EXPECT_EQ(calls, (std::vector<std::string>{"before", "after"}));
    EXPECT_FALSE(fs::exists(folder_.Dir() + "Journals_Gas"));
}

TEST_F(ChromLogMakerTest, CleanUpDeletesWhatIsOlderThanTheKeepingPeriod)
{
    // Today is 5 March 2024, 12:00; 60 days before is 5 January, 61 days 4 January.
    struct Case {
        const char* file;
        bool stays;
    };
    const Case cases[] = {
        {"Journal1/5-1-2024.g_log", true},    // 60.5 days: 60 whole days
        {"Journal1/4-1-2024.g_log", false},   // 61 whole days
        {"Journal1/notes.g_log", true},       // one part: dated now
        {"Journal1/1-13-2024.g_log", false},  // no valid date
        {"Journal1/7-5-2024.txt", true},      // not a journal file (and 62 days ahead)
        {"Journal1/7-5-2024.g_log", false},   // 62 days ahead
        {"Journal8/4-1-2024.g_log", false},   // every instrument is cleaned
        {"Journal9/4-1-2024.g_log", true},    // only instruments 1 to 8
    };
    // Each file holds one byte, since only its name and folder matter to the clean-up.
    for (const Case& c : cases) {
        fs::create_directories(fs::path(folder_.Dir() + (std::string("Journals_Gas/") + c.file)).parent_path());
        std::ofstream(folder_.Dir() + (std::string("Journals_Gas/") + c.file)) << "x";
    }
    // The age is measured from the fixed clock, at noon of its day, against a keeping period of 60
    // days.
    log_.SetDayKeep(60);
    log_.DeleteOldLogs();
    // JournalRoot is the program folder joined with the current mode's root.
    EXPECT_EQ(log_.JournalRoot(), folder_.Dir() + "Journals_Gas");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(fs::exists(folder_.Dir() + (std::string("Journals_Gas/") + c.file)), c.stays);
    }
}

TEST_F(ChromLogMakerTest, CleanUpWithoutARootDoesNothing)
{
    fs::remove(folder_.Dir() + "Journals_Gas");
    // A missing root is neither an error nor made by the clean-up.
    log_.DeleteOldLogs();
    EXPECT_EQ(log_.JournalRoot(), folder_.Dir() + "Journals_Gas");
    EXPECT_FALSE(fs::exists(folder_.Dir() + "Journals_Gas"));
}

}  // namespace
}  // namespace korvel::core
