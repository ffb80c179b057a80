// The report hand-over when things go wrong: a missing, busy, failing or
// unstartable print program, a report shorter than its counts, the exchange's
// lock held by another process, automatic processing without a window, and a
// report saved for a laboratory information system.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>

#include "../support/child_process.h"
#include "../support/lock_holder.h"
#include "core/journal/journal_events.h"
#include "core/journal/journal_reading.h"
#include "print_fixture.h"

namespace korvel::core {
namespace {

using namespace korvel::test;
namespace fs = std::filesystem;

const char* const kNotFound = "Не найдена программа печати - KorvelPrintGas.exe";
const char* const kBusy = "Программа печати занята - повторите попытку";
const char* const kFailed = "Ошибка программы печати - повторите попытку";

// A calibration-control report of GOST 31371.7-2008 with `rows` rows and
// `presentRows` of them in the stream.
Bytes GradReport(std::int32_t rows, int presentRows, int seed = 1)
{
    Bytes report;
    AppendPatterned(report, 2951, seed);
    PutInt32(report, 1585, rows);
    for (int row = 0; row < presentRows; ++row) AppendPatterned(report, 116, seed + 1 + row);
    return report;
}

class PrintFailures : public PrintFixture {
protected:
    PrintFailures() { SetStream(*program_.ReportStreamGrad, GradReport(2, 2)); }

    Bytes SentGrad(const Bytes& report) const { return Concat(ExpectedPrintHeader({.code = 3, .print = 1}), report); }
};

TEST_F(PrintFailures, AMissingPrintProgramIsReportedAndNothingIsSent)
{
    fs::remove(PrintProgram());
    PrintReport(program_, rep_GRAD, pm_PRINT);
    EXPECT_EQ(Messages(), std::vector<std::string>{kNotFound});
    EXPECT_FALSE(ReportWaiting());
    EXPECT_EQ(program_.MemoryWorker->Config().SizeProtocol, 0);
}

TEST_F(PrintFailures, ABusyPrintProgramKeepsTheFirstReport)
{
    const std::string release = dumpFolder_.Dir() + "go";
    ::setenv("KORVEL_PRINT_WAIT_FOR", release.c_str(), 1);
    PrintReport(program_, rep_GRAD, pm_PRINT);
    EXPECT_TRUE(Messages().empty());

    // Printed again before the print program has taken the first report.
    SetStream(*program_.ReportStreamGrad, GradReport(1, 1, 20));
    PrintReport(program_, rep_GRAD, pm_PRINT);
    EXPECT_EQ(Messages(), std::vector<std::string>{kBusy});

    WriteText(release, "");
    ASSERT_TRUE(WaitUntilTaken());
    EXPECT_EQ(ReceivedProtocol(), SentGrad(GradReport(2, 2)));
    ::unsetenv("KORVEL_PRINT_WAIT_FOR");

    // Taken: the next report goes through.
    PrintReport(program_, rep_GRAD, pm_PRINT);
    ASSERT_TRUE(WaitUntilTaken());
    EXPECT_EQ(ReceivedProtocol(), SentGrad(GradReport(1, 1, 20)));
    EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(PrintFailures, APrintProgramThatFailsLeavesTheReportWaiting)
{
    ::setenv("KORVEL_PRINT_FAIL", "3", 1);
    PrintReport(program_, rep_GRAD, pm_PRINT);
    EXPECT_TRUE(Messages().empty());  // its end is not looked at
    PrintReport(program_, rep_GRAD, pm_PRINT);
    EXPECT_EQ(Messages(), std::vector<std::string>{kBusy});
    EXPECT_TRUE(NothingReceived());
}

TEST_F(PrintFailures, APrintProgramThatCannotStartFreesTheExchange)
{
    fs::permissions(PrintProgram(), fs::perms::owner_read | fs::perms::owner_write);
    PrintReport(program_, rep_GRAD, pm_PRINT);
    EXPECT_EQ(Messages(), std::vector<std::string>{kFailed});
    EXPECT_FALSE(ReportWaiting());

    // Not "busy" afterwards: once it can run, the next report goes through.
    fs::permissions(PrintProgram(), fs::perms::owner_all);
    PrintReport(program_, rep_GRAD, pm_PRINT);
    ASSERT_TRUE(WaitUntilTaken());
    EXPECT_EQ(ReceivedProtocol(), SentGrad(GradReport(2, 2)));
    EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(PrintFailures, AnArchiveJobThatCannotStartIsReportedToo)
{
    program_.ArchiveRecord = std::make_unique<INFORM_ARCHIVE>();
    fs::permissions(PrintProgram(), fs::perms::owner_read | fs::perms::owner_write);
    PrintReport(program_, rep_ARCHIVE, pm_PREVIEW);
    EXPECT_EQ(Messages(), std::vector<std::string>{kFailed});
    EXPECT_FALSE(ReportWaiting());
}

// An archive job waits for the print program's end: one that ended without
// taking the job failed. No program can take that job any more, so the
// exchange is free again for the next report.
TEST_F(PrintFailures, AnArchiveJobThePrintProgramEndedWithoutTakingIsReported)
{
    ::setenv("KORVEL_PRINT_FAIL", "3", 1);
    program_.ArchiveRecord = std::make_unique<INFORM_ARCHIVE>();
    PrintReport(program_, rep_ARCHIVE, pm_PREVIEW);
    EXPECT_EQ(Messages(), std::vector<std::string>{kFailed});
    EXPECT_FALSE(ReportWaiting());
    EXPECT_TRUE(NothingReceived());
}

// The stand-in files an archive job only at an absolute target free of
// control characters, so that a job of stray bytes never litters the folder
// it runs in.
TEST_F(PrintFailures, TheStandInRefusesAnArchiveTargetThatIsNotAPlainAbsolutePath)
{
    const std::string inFolder = dumpFolder_.Dir() + "job";
    for (const std::string& target : {std::string("job.xls"), inFolder + "\x01.xls", inFolder + "\n.xls"}) {
        SCOPED_TRACE(target);
        program_.ArchiveRecord = std::make_unique<INFORM_ARCHIVE>();
        SetFieldText(program_.ArchiveRecord->TargetPath, target);
        PrintReport(program_, rep_ARCHIVE, pm_PREVIEW);
        EXPECT_FALSE(ReportWaiting());  // taken all the same
        EXPECT_FALSE(fs::exists(target));
    }
    EXPECT_FALSE(fs::exists(dumpFolder_.Path() / "archive.log"));
}

TEST_F(PrintFailures, AReportShorterThanItsCountsIsRefused)
{
    struct ShortCase {
        const char* name;
        ReportKind kind;
        MemoryStream* stream;
        Bytes report;
    };
    Bytes negativeGases;  // a 2020 composition whose gases and components are both negative
    AppendPatterned(negativeGases, 16719 + 55 * 6, 1);
    PutInt32(negativeGases, 11623, -2);
    PutInt32(negativeGases, 11627, -3);
    PutInt32(negativeGases, 11631, 0);
    Bytes shortPassport;  // passport rows announced by the passport block but missing
    AppendPatterned(shortPassport, 16719, 1);
    PutInt32(shortPassport, 11623, 0);
    PutInt32(shortPassport, 11627, 0);
    PutInt32(shortPassport, 11631, 0);
    AppendPatterned(shortPassport, 690 + 242 + 701 + 1504, 2);
    PutInt32(shortPassport, 16719 + 690 + 242 + 701, 3);
    AppendPatterned(shortPassport, 102 * 3 + 690 + 241, 3);
    const ShortCase cases[] = {
        {"a row missing", rep_GRAD, program_.ReportStreamGrad.get(), GradReport(12, 11)},
        {"a negative count", rep_GRAD, program_.ReportStreamGrad.get(), GradReport(-1, 0)},
        {"no report yet", rep_ACCURACY, program_.ReportStreamAccuracy.get(), {}},
        {"half a header", rep_LINEDET_2020, program_.ReportStreamLineDet.get(), Bytes(20000, 1)},
        {"negative factors", rep_CALC_2020, program_.ReportStreamCalc.get(), negativeGases},
        {"a byte short at the end", rep_CALC_2020, program_.ReportStreamCalc.get(), shortPassport},
    };
    program_.CurInstrument->Passport = 5;
    for (const ShortCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetStream(*c.stream, c.report);
        messages_ = platform::RecordingMessageSink();
        PrintReport(program_, c.kind, pm_PRINT);
        EXPECT_EQ(Messages(), std::vector<std::string>{kFailed});
        EXPECT_FALSE(ReportWaiting());
        EXPECT_EQ(program_.MemoryWorker->Config().SizeProtocol, 0);
        EXPECT_EQ(program_.MemoryWorker->Config().SizePrinterData, 0);
    }
    // Nor is an archive hand-over without a job.
    messages_ = platform::RecordingMessageSink();
    PrintReport(program_, rep_ARCHIVE, pm_PREVIEW);
    EXPECT_EQ(Messages(), std::vector<std::string>{kFailed});
    EXPECT_TRUE(NothingReceived());  // the print program was never started
}

TEST_F(PrintFailures, ALockHeldByAnotherProcessDelaysButDoesNotStopTheHandOver)
{
    LockHolderProcess holder(KorvelPrintLockMutexName, runtimeFolder_.Path().string());
    PrintReport(program_, rep_GRAD, pm_PRINT);
    holder.Kill();
    ASSERT_TRUE(WaitUntilTaken());
    EXPECT_EQ(ReceivedProtocol(), SentGrad(GradReport(2, 2)));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(PrintFailures, WithoutAWindowFailuresGoToTheJournal)
{
    const platform::FixedClock clock(EncodeDateTime({2024, 5, 7, 10, 30, 0}));
    fs::create_directory(programFolder_.Path() / "Journals_Gas");
    DataModuleLog = std::make_unique<TDataModuleLog>(program_.ProgramDir, clock);
    DataModuleLog->ChromLog.SetGasMode(true);
    program_.AutoMode = true;
    program_.InstrumentIndex = 2;
    fs::remove(PrintProgram());

    PrintReport(program_, rep_GRAD, pm_PRINT);
    EXPECT_TRUE(messages_.Messages().empty());
    std::vector<TChromEvent> events;
    ReadJournalFile(programFolder_.Dir() + "Journals_Gas/Journal3/7-5-2024.g_log", events, clock);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Kind, jev_RESULT);
    EXPECT_EQ(Cp1251ToUtf8(events[0].Text), kNotFound);
    DataModuleLog.reset();
}

// An automatic run must not keep the host from its result: a print program
// that does not end in time is journalled as a failure and left to itself.
TEST_F(PrintFailures, AnAutomaticArchiveJobWaitsForTheHungPrintProgramOnlySoLong)
{
    const platform::FixedClock clock(EncodeDateTime({2024, 5, 7, 10, 30, 0}));
    fs::create_directory(programFolder_.Path() / "Journals_Gas");
    DataModuleLog = std::make_unique<TDataModuleLog>(program_.ProgramDir, clock);
    DataModuleLog->ChromLog.SetGasMode(true);
    program_.AutoMode = true;
    program_.AutoArchiveWaitLimit = std::chrono::milliseconds(200);
    program_.ArchiveRecord = std::make_unique<INFORM_ARCHIVE>();
    const std::string release = dumpFolder_.Dir() + "go";
    ::setenv("KORVEL_PRINT_WAIT_FOR", release.c_str(), 1);

    const auto start = std::chrono::steady_clock::now();
    PrintReport(program_, rep_ARCHIVE, pm_PREVIEW);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    std::vector<TChromEvent> events;
    ReadJournalFile(programFolder_.Dir() + "Journals_Gas/Journal1/7-5-2024.g_log", events, clock);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(Cp1251ToUtf8(events[0].Text), kFailed);
    EXPECT_TRUE(messages_.Messages().empty());
    WriteText(release, "");
    EXPECT_TRUE(WaitUntilTaken());  // the print program still takes the job
    DataModuleLog.reset();
}

// "±" in the texts of a report saved for a laboratory information system
// becomes a blank; the same byte in a count, a date or a flag stays, and so
// does one in the first 36 bytes of the header.
TEST_F(PrintFailures, SavingForALaboratorySystemBlanksOnlyThePlusMinusSignsOfTexts)
{
    constexpr unsigned char kPm = 0xB1;
    // A GOST 31371.7-2008 composition with the 2008 property records.
    Bytes report(7715, 0);
    std::vector<std::size_t> texts;  // offsets of the signs that must go
    report[5] = kPm;                 // program text, within the first 36 bytes
    report[3032] = kPm;              // a remark
    texts.push_back(3032);
    const double analysisTime = 45419.4375;  // 07.05.2024 10:30, a byte of its mantissa 0xB1
    std::memcpy(report.data() + 542, &analysisTime, sizeof analysisTime);
    report[542 + 2] = kPm;
    PutInt32(report, 3024, 0x1B1);  // 433 calibration-gas rows: the count's low byte
    PutInt32(report, 3028, 1);
    report[4832] = kPm;  // a flag
    report.resize(report.size() + 0x1B1 * 55, 'g');
    const std::size_t row = report.size();
    report.resize(row + 177, 0);
    report[row + 70] = kPm;  // "±0,05": the uncertainty of a component row
    std::memcpy(report.data() + row + 71, "0,05", 4);
    texts.push_back(row + 70);
    report[row + 115] = kPm;  // its flags
    report[row + 116] = kPm;
    const std::size_t parameters = report.size();
    report.resize(parameters + 1342 + 490 + 701, 0);
    report[parameters + 61 + 30] = kPm;  // an uncertainty text of property row 1
    texts.push_back(parameters + 61 + 30);
    report[parameters + 61 + 60] = kPm;  // the flag byte of that row
    report[parameters + 1342] = kPm;     // an option byte of the kcal record
    report[parameters + 1342 + 2 + 15] = kPm;
    texts.push_back(parameters + 1342 + 2 + 15);
    report[parameters + 1342 + 490] = kPm;  // the count of the left-out block
    report[parameters + 1342 + 490 + 1 + 25 * 9 + 3] = kPm;
    texts.push_back(parameters + 1342 + 490 + 1 + 25 * 9 + 3);
    SetStream(*program_.ReportStreamCalc, report);

    Bytes blanked = report;
    for (const std::size_t offset : texts) blanked[offset] = ' ';
    struct ModeCase {
        PrintMode mode;
        unsigned char lims;
        const Bytes& sent;
    };
    for (const ModeCase& m : {ModeCase{pm_SAVE, 1, blanked}, ModeCase{pm_PRINT, 1, report},
                              ModeCase{pm_SAVE, 0, report}}) {
        SCOPED_TRACE(testing::Message() << "mode " << int(m.mode) << ", LIMS " << int(m.lims));
        program_.CurCommon->Lims = m.lims;
        PrintReport(program_, rep_CALC, m.mode);
        ASSERT_TRUE(WaitUntilTaken());
        const Bytes received = ReceivedProtocol();
        ASSERT_EQ(received.size(), 788 + m.sent.size());
        EXPECT_TRUE(std::equal(m.sent.begin(), m.sent.end(), received.begin() + 788));
    }
}

// The stand-in's own option: it holds the exchange's lock when asked to.
TEST(PrintStandIn, HoldsTheLockWhenAsked)
{
    const TempFolder runtimeFolder;
    ChildProcess standIn(std::string(KORVEL_TOOLS_DIR) + "/KorvelPrintGas", {"1"},
                         {{"XDG_RUNTIME_DIR", runtimeFolder.Path().string()}, {"KORVEL_PRINT_HOLD_LOCK_MS", "60000"}});
    platform::NamedLock lock(KorvelPrintLockMutexName, runtimeFolder.Path().string());
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    bool heldByStandIn = false;
    while (!heldByStandIn && std::chrono::steady_clock::now() < giveUp) {
        heldByStandIn = lock.Acquire(std::chrono::milliseconds(0)) == platform::LockState::TimedOut;
        lock.Release();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(heldByStandIn);
    ::kill(standIn.Pid(), SIGKILL);
}

}  // namespace
}  // namespace korvel::core
