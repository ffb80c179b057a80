// Journal events: the pool, PostJournalEvent and the journal's start-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/journal/journal_events.h"
#include "core/journal/journal_reading.h"
#include "korvel/cp1251.h"
#include "temp_folder.h"

namespace korvel::core {
namespace {

namespace fs = std::filesystem;

class JournalEventsTest : public ::testing::Test {
protected:
    // PostJournalEvent and StartJournal work through the globals DataModuleLog and EventPool, so
    // the fixture builds both over its temporary folder and fixed clock.
    JournalEventsTest()
    {
        fs::create_directory(folder_.Dir() + "Journals_Gas");
        DataModuleLog = std::make_unique<TDataModuleLog>(folder_.Path().string(), clock_);
        DataModuleLog->ChromLog.SetGasMode(true);
        EventPool = std::make_unique<TEventPool>();
    }
    ~JournalEventsTest() override
    {
        // The pool is reset before the journal object and both globals are emptied, so no later
        // test finds objects tied to this folder.
        EventPool.reset();
        DataModuleLog.reset();
    }

    std::vector<TChromEvent> Events(const std::string& relativePath)
    {
        std::vector<TChromEvent> events;
        ReadJournalFile(folder_.Dir() + relativePath, events, clock_);
        return events;
    }

    bool PoolIsFree() const
    {
        // A pool record counts as free when its Source is 0; a posted event marks its record with
        // 1 while it is in use.
        return std::all_of(EventPool->begin(), EventPool->end(), [](const TChromEvent& e) { return e.Source == 0; });
    }

    test::TempFolder folder_;
    platform::FixedClock clock_{EncodeDateTime({2024, 3, 5, 18, 0, 0})};
};

TEST_F(JournalEventsTest, AnEventOfInstrumentIndexThreeLandsInJournal4)
{
    const std::string text = Utf8ToCp1251("Выполнен контроль градуировки, файлы: a.chr");
    // Instrument index 3 is written to Journal4, because journal folders are numbered from 1.
    PostJournalEvent(3, jev_CALC, text);

    const std::vector<TChromEvent> events = Events("Journals_Gas/Journal4/5-3-2024.g_log");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Kind, jev_CALC);
    EXPECT_EQ(events[0].Text, text);
    EXPECT_EQ(events[0].Value, 0);
    EXPECT_EQ(events[0].Source, 1);  // the busy mark of the pool record
    // 18:00 is three quarters of a day.
    EXPECT_DOUBLE_EQ(events[0].Time, 0.75);
    EXPECT_TRUE(PoolIsFree());
}

TEST_F(JournalEventsTest, TheFiftyFirstPendingEventIsDroppedWithoutHarm)
{
    // Every write posts another event from inside the writing, so events pile
    // up in the pool until all 50 records are taken.
    int posted = 0;
    // Each write posts again from inside the handler. The outer event and nested 1 to 49 take all
    // 50 records, so nested 50 finds no free record and is dropped without a write, which ends the
    // nesting.
    DataModuleLog->ChromLog.SetBeforeWriteFile([&](TChromLogMaker&) {
        if (posted < 60) {
            ++posted;
            PostJournalEvent(0, jev_RESULT, "nested " + std::to_string(posted));
        }
    });
    PostJournalEvent(0, jev_RESULT, "outer");

    const std::vector<TChromEvent> events = Events("Journals_Gas/Journal1/5-3-2024.g_log");
    ASSERT_EQ(events.size(), 50u);
    // The innermost write ends first; each line is the event it was written for.
    EXPECT_EQ(events.front().Text, "nested 49");
    EXPECT_EQ(events.back().Text, "outer");
    // For i from 0 to 48 the line is nested 49 - i, since writes finish from the innermost
    // outwards.
    for (std::size_t i = 0; i + 1 < events.size(); ++i)
        EXPECT_EQ(events[i].Text, "nested " + std::to_string(49 - i));
    EXPECT_TRUE(PoolIsFree());

    // The pool works on as before.
    DataModuleLog->ChromLog.SetBeforeWriteFile(nullptr);
    PostJournalEvent(0, jev_EXIT, "after");
    EXPECT_EQ(Events("Journals_Gas/Journal1/5-3-2024.g_log").back().Text, "after");
}

TEST_F(JournalEventsTest, NothingIsWrittenWhenEveryRecordIsTaken)
{
    // Marking every record busy leaves PostJournalEvent no record to take.
    for (TChromEvent& record : *EventPool) record.Source = 1;
    PostJournalEvent(0, jev_PRINT, "lost");
    EXPECT_FALSE(fs::exists(folder_.Dir() + "Journals_Gas/Journal1"));
}

TEST_F(JournalEventsTest, WithoutTheJournalObjectsEventsAreLostQuietly)
{
    // Without a pool, and later without the journal object, posting and starting must return
    // without writing anything.
    EventPool.reset();
    PostJournalEvent(0, jev_PRINT, "no pool");
    EventPool = std::make_unique<TEventPool>();
    DataModuleLog.reset();
    PostJournalEvent(0, jev_PRINT, "no journal");
    StartJournal(0, 60, false);
    EXPECT_FALSE(fs::exists(folder_.Dir() + "Journals_Gas/Journal1"));
}

TEST_F(JournalEventsTest, AnInteractiveStartWritesTheStartEventFirst)
{
    DataModuleLog->ChromLog.SetGasMode(false);
    StartJournal(2, 60, false);
    PostJournalEvent(2, jev_SETTINGS_RESET, "later");

    EXPECT_TRUE(DataModuleLog->ChromLog.GasMode());
    const std::vector<TChromEvent> events = Events("Journals_Gas/Journal3/5-3-2024.g_log");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].Kind, jev_START);
    EXPECT_EQ(events[0].Text, Utf8ToCp1251("Ручной запуск программы, версия 2.1.7.1, сборка 07.05.2024г"));
    EXPECT_EQ(events[1].Kind, jev_SETTINGS_RESET);
}

TEST_F(JournalEventsTest, AnAutomaticStartWritesNoStartEvent)
{
    // The third argument true means an automatic start, which posts no start event, so Journal3 is
    // never made.
    StartJournal(2, 60, true);
    EXPECT_FALSE(fs::exists(folder_.Dir() + "Journals_Gas/Journal3"));
}

TEST_F(JournalEventsTest, TheKeepingPeriodIsTheLowSixteenBitsOfTheSetting)
{
    // 70000 = 0x11170; its low 16 bits are 0x1170 = 4464 days. From 5 March
    // 2024, 4464 days back is 15 December 2011, 4465 days 14 December 2011
    // (python3: date(2024,3,5) - timedelta(days=4464)).
    fs::create_directory(folder_.Dir() + "Journals_Gas/Journal5");
    std::ofstream(folder_.Dir() + "Journals_Gas/Journal5/15-12-2011.g_log") << "x";
    std::ofstream(folder_.Dir() + "Journals_Gas/Journal5/14-12-2011.g_log") << "x";
    // Index 4 maps to Journal5, and StartJournal also runs the clean-up, which removes the file
    // one day past the period.
    StartJournal(4, 70000, true);
    EXPECT_EQ(DataModuleLog->ChromLog.DayKeep(), 4464);
    EXPECT_TRUE(fs::exists(folder_.Dir() + "Journals_Gas/Journal5/15-12-2011.g_log"));
    EXPECT_FALSE(fs::exists(folder_.Dir() + "Journals_Gas/Journal5/14-12-2011.g_log"));
}

}  // namespace
}  // namespace korvel::core
