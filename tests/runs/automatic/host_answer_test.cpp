// Whole automatic runs as the host starts them, where the machine's shared
// memory gives out or the run is killed before it has answered: the host
// gets an answer it can trust, and never reads a torn one as ready.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/fanotify.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "automatic_run_fixture.h"
#include "await_file.h"
#include "core/program/host_block.h"
#include "plain_user.h"
#include "platform/shared_memory.h"
#include "small_shared_memory.h"

namespace korvel::test {
namespace {

namespace fs = std::filesystem;

const char* const kPrintFailure = "2 Ошибка программы печати - повторите попытку";
const char* const kExit = "7 Выход из программы";

// Room for the host's block (12 pages) and the free bytes a test leaves.
constexpr std::size_t kSharedMemoryBytes = 256 * 1024;

// A host block as a host may size it, larger than the fields it holds.
constexpr std::size_t kLargeBlockBytes = 4 * 1024 * 1024;

// Mounts a /dev/shm of a test's own and runs a step there (see
// small_shared_memory.h): empty when it ran, else why it cannot here.
using OwnSharedMemory = std::function<std::string(const std::function<void()>&)>;

std::string SmallSharedMemory(const std::function<void()>& step)
{
    return RunWithSmallSharedMemory(kSharedMemoryBytes, step);
}

// Writes the first `bytes` of the shared-memory object `name` again with
// what they hold, as a host does that has filled them: their pages then
// have their memory.
void WriteLeadingBytes(const std::string& name, std::size_t bytes)
{
    const int block = ::shm_open(("/" + name).c_str(), O_RDWR, 0);
    ASSERT_GE(block, 0) << std::strerror(errno);
    std::vector<char> image(bytes);
    EXPECT_EQ(::pread(block, image.data(), bytes, 0), static_cast<ssize_t>(bytes));
    EXPECT_EQ(::pwrite(block, image.data(), bytes, 0), static_cast<ssize_t>(bytes));
    ::close(block);
}

// Gives the shared-memory object `name` to another account (the plain user
// "nobody") with `mode`.
void GiveToAnotherAccount(const std::string& name, mode_t mode)
{
    const int object = ::shm_open(("/" + name).c_str(), O_RDWR, 0);
    ASSERT_GE(object, 0) << std::strerror(errno);
    EXPECT_EQ(::fchown(object, 65534, 65534), 0) << std::strerror(errno);
    EXPECT_EQ(::fchmod(object, mode), 0) << std::strerror(errno);
    ::close(object);
}

// While it lives, every read(2) of a file fails with EPERM, as a security
// module may make it fail: a fanotify listener denies each read. Only the
// superuser may listen so; Unavailable() says why it cannot here.
class ReadsDenied {
public:
    explicit ReadsDenied(const std::string& path)
    {
        listener_ = ::fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC, O_RDONLY);
        if (listener_ < 0 || ::fanotify_mark(listener_, FAN_MARK_ADD, FAN_ACCESS_PERM, AT_FDCWD, path.c_str()) != 0 ||
            ::pipe2(stop_, O_CLOEXEC) != 0) {
            unavailable_ = std::string("no read of a file can be denied here: ") + std::strerror(errno);
            return;
        }
        answerer_ = std::thread([this] { DenyReads(); });
    }
    ~ReadsDenied()
    {
        if (answerer_.joinable()) {
            EXPECT_EQ(::write(stop_[1], "x", 1), 1);
            answerer_.join();
        }
        for (const int file : {listener_, stop_[0], stop_[1]})
            if (file >= 0) ::close(file);  // a read still waiting for its answer is let through
    }
    ReadsDenied(const ReadsDenied&) = delete;
    ReadsDenied& operator=(const ReadsDenied&) = delete;

    const std::string& Unavailable() const { return unavailable_; }

private:
    void DenyReads()
    {
        pollfd waits[2] = {{listener_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
        while (::poll(waits, 2, -1) > 0 && (waits[1].revents & POLLIN) == 0) {
            alignas(fanotify_event_metadata) char events[4096];
            ssize_t length = ::read(listener_, events, sizeof events);
            for (auto* event = reinterpret_cast<fanotify_event_metadata*>(events); FAN_EVENT_OK(event, length);
                 event = FAN_EVENT_NEXT(event, length)) {
                const fanotify_response answer{event->fd, FAN_DENY};
                EXPECT_EQ(::write(listener_, &answer, sizeof answer), static_cast<ssize_t>(sizeof answer));
                if (event->fd >= 0) ::close(event->fd);
            }
        }
    }

    int listener_ = -1;
    int stop_[2] = {-1, -1};
    std::thread answerer_;
    std::string unavailable_;
};

// How the host makes its block: its pages, its preset fields, its size and
// how many of its first bytes it has written besides its fields.
struct HostMaking {
    HostBlockPages pages = HostBlockPages::Reserved;
    std::vector<std::string> fields;
    std::size_t bytes = sizeof(HostBlock);
    std::size_t writtenBytes = 0;
};

class HostAnswerTest : public MethodCRunTest {
protected:
    HostAnswerTest()
    {
        StateCommon().ArchAuto = 1;
        StateCommon().Hour = 0;  // the day's summary is due at any time of day
        WriteGas("b.chr", kAnalysis - 30 * kMinute);
        reference_ = WriteGas("a.chr", kAnalysis);
    }

    // The run of the reference after an analysis in a /dev/shm of its own,
    // once the host has made its block there and, where `spare` is given,
    // /dev/shm has only that many bytes free: the program's exit status as
    // "ExitStatus" and the fields of the host's block. Empty with the reason
    // in `unavailable` when no such /dev/shm can be had.
    std::map<std::string, std::string> RunInOwnSharedMemory(const OwnSharedMemory& ownSharedMemory,
                                                            const HostMaking& making,
                                                            std::optional<std::size_t> spare,
                                                            std::string& unavailable)
    {
        WriteStateFile();
        // The block lives in the child's /dev/shm only: the child hands over what it holds in a file.
        const fs::path outcome = root_.Path() / "outcome.txt";
        fs::remove(outcome);
        unavailable = ownSharedMemory([&] {
            HostStandIn host(hostBlockName_, making.fields, making.bytes, making.pages);
            if (making.writtenBytes != 0) WriteLeadingBytes(hostBlockName_, making.writtenBytes);
            if (spare) FillSharedMemory(*spare);
            std::string text = "ExitStatus=" + std::to_string(RunAsItIs({"/N=0", "/R", "/F=" + reference_})) + "\n";
            for (const auto& [name, value] : host.Finish()) text += name + "=" + value + "\n";
            WriteText(outcome, text);
        });
        const Bytes text = fs::exists(outcome) ? ReadBytes(outcome) : Bytes{};
        return HostStandIn::Fields(std::string(text.begin(), text.end()));
    }

    // The same in a small tmpfs with only `spare` bytes free.
    std::map<std::string, std::string> RunWithSpareSharedMemory(std::size_t spare, std::string& unavailable,
                                                                const HostMaking& making = {})
    {
        return RunInOwnSharedMemory(SmallSharedMemory, making, spare, unavailable);
    }

    std::string reference_;
};

// With no byte of /dev/shm left, not even the exchange with the print
// program can be made: the start fails, and says so to the host and in the
// journal, instead of dying on the first byte it copies.
TEST_F(HostAnswerTest, AFullSharedMemoryAreaFailsTheStartWithAnAnswer)
{
    std::string unavailable;
    std::map<std::string, std::string> fields = RunWithSpareSharedMemory(0, unavailable);
    if (!unavailable.empty()) GTEST_SKIP() << unavailable;
    EXPECT_EQ(fields["ExitStatus"], "1");
    EXPECT_EQ(fields["ResultReady[0]"], "1");
    EXPECT_EQ(fields["RunResult[0]"], "4");
    const std::string error = fields["ErrorText[0]"];
    EXPECT_EQ(error.rfind("Программа не может начать работу: Не удалось создать разделяемую память KorvelConfigFile",
                          0),
              0u)
        << error;
    EXPECT_TRUE(error.ends_with(" в /dev/shm для программы печати: На устройстве не осталось свободного места"))
        << error;
    EXPECT_EQ(Journal(), std::vector<std::string>{"2 " + error});
}

// With 8 KB free the configuration and the printer record fit, the report of
// an archive job does not: each archive job is a print failure in the
// journal, whose cause the journal names once, and the run's own result
// stands.
TEST_F(HostAnswerTest, ANearlyFullSharedMemoryAreaFailsOnlyThePrintJobs)
{
    std::string unavailable;
    std::map<std::string, std::string> fields = RunWithSpareSharedMemory(8 * 1024, unavailable);
    if (!unavailable.empty()) GTEST_SKIP() << unavailable;
    EXPECT_EQ(fields["ExitStatus"], "0");
    EXPECT_EQ(fields["ResultReady[0]"], "1");
    EXPECT_EQ(fields["RunResult[0]"], "2") << fields["ErrorText[0]"];
    const std::vector<std::string> journal = Journal();
    ASSERT_GE(journal.size(), 5u);  // the result, the cause, the entry and the day's summary, the exit
    EXPECT_EQ(journal.front(), "2 Расчет после анализа. Выполнен расчет по ГОСТ 31371.7-2020, 31369-2021, файлы: "
                               "a.chr, b.chr. Результат проверки приемлемости - положительный.");
    EXPECT_EQ(journal[1],
              "4 Не удалось создать разделяемую память в /dev/shm для программы печати (На устройстве не осталось "
              "свободного места)");
    for (std::size_t line = 2; line + 1 < journal.size(); ++line) EXPECT_EQ(journal[line], kPrintFailure);
    EXPECT_EQ(journal.back(), kExit);
    EXPECT_TRUE(ArchiveLog().empty());
}

// A Linux host sizes its block with ftruncate and writes only its own
// fields, so most of the block's pages get their memory on their first
// write; it may also size it larger than the fields it holds. Where
// /dev/shm has no room left for the pages of the fields, the run neither
// dies of a signal nor leaves half an answer: it answers the host in full
// or, with no room for the fields, not at all (the mark of the run before
// taken down); the journal says why once, and the run, its work done and
// stored, ends with status 2 so that the host learns it had no answer.
// Pages beyond the fields need no room.
TEST_F(HostAnswerTest, ABlockWhosePagesHaveNoMemoryYetIsAnsweredInFullOrNotAtAll)
{
    // The host's own fields take 4 of the block's 12 pages: the other 8 need
    // 32 KB. The ready mark of the run before is up.
    const std::vector<std::string> hostFields = {"CurrentInstrument=0", "ResultReady[0]=1",
                                                 "AnalysisPath[0]=" + reference_, "RefTimeSet[0]=1",
                                                 "RefTime[0]=" + std::to_string(kAnalysis - kMinute * 60)};
    const std::string noRoom = "4 Не удалось выделить память блоку обмена с хостом в /dev/shm (На устройстве не "
                               "осталось свободного места), данные в блок обмена с хостом не записываются";
    struct Case {
        const char* what;
        std::size_t blockBytes;
        std::size_t writtenBytes;  // the leading bytes the host has filled
        std::size_t spareKb;
        const char* exitStatus;  // 1: no room left for the exchange with the print program either
        bool answered;
    };
    const Case cases[] = {
        {"0 KB free", sizeof(HostBlock), 0, 0, "1", false},
        {"8 KB free", sizeof(HostBlock), 0, 8, "2", false},
        {"16 KB free", sizeof(HostBlock), 0, 16, "2", false},
        {"24 KB free", sizeof(HostBlock), 0, 24, "2", false},
        {"40 KB free", sizeof(HostBlock), 0, 40, "0", true},
        {"a 4 MB block whose first 48 KB the host filled, 8 KB free", kLargeBlockBytes, 48 * 1024, 8, "0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(Bin() / "Journals_Gas" / "Journal1");
        WriteGas("b.chr", kAnalysis - 30 * kMinute);
        WriteGas("a.chr", kAnalysis);
        std::string unavailable;
        const HostMaking making{HostBlockPages::OnFirstWrite, hostFields, c.blockBytes, c.writtenBytes};
        std::map<std::string, std::string> fields =
            RunWithSpareSharedMemory(c.spareKb * 1024, unavailable, making);
        if (!unavailable.empty()) GTEST_SKIP() << unavailable;
        EXPECT_EQ(fields["ExitStatus"], c.exitStatus);
        EXPECT_EQ(fields["ResultReady[0]"], c.answered ? "1" : "");
        EXPECT_EQ(fields["RunResult[0]"], c.answered ? "2" : "") << fields["ErrorText[0]"];
        EXPECT_EQ(fields["CalcDone[0]"], c.answered ? "1" : "");
        EXPECT_EQ(fields["RefTimeSet[0]"], "1");  // the host's own fields stay
        const std::vector<std::string> journal = Journal();
        EXPECT_EQ(std::count(journal.begin(), journal.end(), noRoom), c.answered ? 0 : 1);
        if (std::string(c.exitStatus) == "1") continue;
        // The run's work is done either way: its result journalled, its report stored.
        const std::string done = "2 Расчет после анализа. Выполнен расчет";
        EXPECT_EQ(std::count_if(journal.begin(), journal.end(),
                                [&](const std::string& line) { return line.rfind(done, 0) == 0; }),
                  1);
        ASSERT_FALSE(journal.empty());
        EXPECT_EQ(journal.back(), kExit);
        EXPECT_NE(Read(reference_).report, "");
    }
}

// Where /dev/shm cannot reserve pages at all (a ramfs), the answer is
// written field by field by calls that fail instead of faulting: the host
// is answered in full.
TEST_F(HostAnswerTest, ABlockOnASharedMemoryWithoutReservationIsAnswered)
{
    const std::vector<std::string> hostFields = {"ResultReady[0]=1", "AnalysisPath[0]=" + reference_};
    for (const HostBlockPages pages : {HostBlockPages::OnFirstWrite, HostBlockPages::Reserved}) {
        SCOPED_TRACE(pages == HostBlockPages::OnFirstWrite ? "sized by ftruncate" : "written whole");
        fs::remove_all(Bin() / "Journals_Gas" / "Journal1");
        WriteGas("b.chr", kAnalysis - 30 * kMinute);
        WriteGas("a.chr", kAnalysis);
        std::string unavailable;
        std::map<std::string, std::string> fields =
            RunInOwnSharedMemory(RunWithRamfsSharedMemory, {pages, hostFields}, std::nullopt, unavailable);
        if (!unavailable.empty()) GTEST_SKIP() << unavailable;
        EXPECT_EQ(fields["ExitStatus"], "0");
        EXPECT_EQ(fields["ResultReady[0]"], "1");
        EXPECT_EQ(fields["RunResult[0]"], "2") << fields["ErrorText[0]"];
        EXPECT_EQ(fields["CalcDone[0]"], "1");
        EXPECT_EQ(fields["AnalysisProcessed[0]"], "1");
        EXPECT_EQ(fields["CalcPath[0]"], reference_);
        EXPECT_EQ(fields["OldPaths[0][0]"], reference_);
        EXPECT_EQ(fields["NewPaths[0][0]"], reference_);
        const std::vector<std::string> journal = Journal();
        ASSERT_FALSE(journal.empty());
        EXPECT_EQ(journal.front(), "2 Расчет после анализа. Выполнен расчет по ГОСТ 31371.7-2020, 31369-2021, файлы: "
                                   "a.chr, b.chr. Результат проверки приемлемости - положительный.");
        EXPECT_EQ(journal.back(), kExit);
    }
}

// A run that does its work but cannot answer a host's block that is there
// ends with status 2, and the journal names the block and why in one line:
// a block smaller than its fields, another account's block that the run may
// not write (mode 0644) or not even open (0600), a block that cannot be read
// where it is read rather than mapped (a /dev/shm without reservation).
TEST_F(HostAnswerTest, ARunThatCannotAnswerABlockThatIsThereEndsWithStatus2AndSaysWhy)
{
    const std::vector<std::string> run = {"/N=0", "/R", "/F=" + reference_};
    const std::string block = "Блок обмена с хостом " + hostBlockName_;
    const std::string notWritten = ", данные в блок обмена с хостом не записываются";
    // The run's exit status as "ExitStatus" and the fields of the host's block.
    using Run = std::function<std::map<std::string, std::string>(std::string& unavailable)>;
    const auto withStandIn = [&](HostStandIn& host, int status) {
        std::map<std::string, std::string> fields = host.Finish();
        fields["ExitStatus"] = std::to_string(status);
        return fields;
    };
    const auto anotherAccounts = [&](mode_t mode) -> Run {
        return [&, mode](std::string& unavailable) {
            if (!PlainUserLauncherHere()) unavailable = "only the superuser gives a block away and runs as a plain user";
            if (!PlainUserReaches(root_.Path())) unavailable = "a plain user cannot reach the test's folder";
            if (!unavailable.empty()) return std::map<std::string, std::string>{};
            HostStandIn host(hostBlockName_, {});
            GiveToAnotherAccount(hostBlockName_, mode);
            return withStandIn(host, RunAsItIs(run, kAsPlainUser));
        };
    };
    struct Case {
        const char* what;
        Run run;
        std::string why;  // the journal's line on the block, after its kind 4
    };
    const Case cases[] = {
        {"a block of 4096 bytes",
         [&](std::string&) {
             HostStandIn host(hostBlockName_, {}, 4096);
             return withStandIn(host, RunAsItIs(run));
         },
         block + " размером 4096 байт меньше 48351 байт" + notWritten},
        {"an empty block",
         [&](std::string&) {
             HostStandIn host(hostBlockName_, {}, 0, HostBlockPages::OnFirstWrite);
             return withStandIn(host, RunAsItIs(run));
         },
         block + " размером 0 байт меньше 48351 байт" + notWritten},
        {"another account's block of mode 0644", anotherAccounts(0644),
         block + " не открыт (Отказано в доступе)" + notWritten},
        {"another account's block of mode 0600", anotherAccounts(0600),
         block + " не открыт (Отказано в доступе)" + notWritten},
        {"a block that cannot be read",
         [&](std::string& unavailable) {
             // The block lives in the child's /dev/shm only: the child hands over what it holds in a file.
             const fs::path outcome = root_.Path() / "outcome.txt";
             fs::remove(outcome);
             unavailable = RunWithRamfsSharedMemory([&] {
                 HostStandIn host(hostBlockName_, {});
                 const ReadsDenied denied("/dev/shm/" + hostBlockName_);
                 std::string text = "Unavailable=" + denied.Unavailable() + "\n";
                 if (denied.Unavailable().empty())
                     for (const auto& [name, value] : withStandIn(host, RunAsItIs(run))) text += name + "=" + value + "\n";
                 WriteText(outcome, text);
             });
             const Bytes text = fs::exists(outcome) ? ReadBytes(outcome) : Bytes{};
             std::map<std::string, std::string> fields = HostStandIn::Fields(std::string(text.begin(), text.end()));
             if (unavailable.empty()) unavailable = fields["Unavailable"];
             return fields;
         },
         "Ошибка чтения блока обмена с хостом " + hostBlockName_ + " (Операция не позволена)" + notWritten},
    };
    std::string skipped;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(Bin() / "Journals_Gas" / "Journal1");
        fs::remove(root_.Path() / "print" / "archive.log");
        WriteGas("b.chr", kAnalysis - 30 * kMinute);
        WriteGas("a.chr", kAnalysis);
        WriteStateFile();
        std::string unavailable;
        std::map<std::string, std::string> fields = c.run(unavailable);
        if (!unavailable.empty()) {
            skipped += std::string(skipped.empty() ? "" : "; ") + c.what + ": " + unavailable;
            continue;
        }
        EXPECT_EQ(fields["ExitStatus"], "2");
        EXPECT_EQ(fields["ResultReady[0]"], "");
        EXPECT_EQ(fields["RunResult[0]"], "");
        // The run's work is done: its result journalled, its report stored, its archive entry filed.
        const std::vector<std::string> journal = Journal();
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "4 " + c.why), 1);
        EXPECT_EQ(std::count(journal.begin(), journal.end(),
                             "2 Расчет после анализа. Выполнен расчет по ГОСТ 31371.7-2020, 31369-2021, файлы: "
                             "a.chr, b.chr. Результат проверки приемлемости - положительный."),
                  1);
        ASSERT_FALSE(journal.empty());
        EXPECT_EQ(journal.back(), kExit);
        EXPECT_NE(Read(reference_).report, "");
        ASSERT_FALSE(ArchiveLog().empty());
        EXPECT_EQ(ArchiveLog().front().substr(0, 2), "0 ");
    }
    if (!skipped.empty()) GTEST_SKIP() << skipped;
}

// The host takes an answer once its ready mark is 1. A run killed after it
// began, before it answered (here: while the print program holds up its
// archive job), must not leave the mark of the run before it over fields
// that may be half its own: the run takes its slot's mark down first thing.
TEST_F(HostAnswerTest, ARunKilledBeforeItHasAnsweredLeavesNoReadyMark)
{
    WriteStateFile();
    HostStandIn host(hostBlockName_, {"ResultReady[0]=1", "RunResult[0]=2", "ResultReady[1]=1"});
    const fs::path release = root_.Path() / "release";
    environment_["KORVEL_PRINT_WAIT_FOR"] = release.string();
    const std::unique_ptr<ChildProcess> program = StartProgram({"/N=0", "/R", "/F=" + reference_});
    const std::string pid = std::to_string(program->Pid());
    const fs::path report = "/dev/shm/KorvelProtocolFile" + pid;
    const bool inArchiveJob = AwaitFile(report);
    ::kill(program->Pid(), SIGKILL);
    program->Wait();
    // The killed run's exchange goes before the print program may take it.
    for (const char* kind : {"KorvelConfigFile", "KorvelPrinterData", "KorvelProtocolFile"})
        platform::RemoveSharedMemoryName(kind + pid);
    WriteText(release, "");
    // The print program the run started goes on; it holds the run's output,
    // whose end shows that it has ended too, before the test folder goes.
    program->ReadAll();

    std::map<std::string, std::string> fields = host.Finish();
    ASSERT_TRUE(inArchiveJob);
    EXPECT_EQ(fields["ResultReady[0]"], "");   // taken down: no answer yet
    EXPECT_EQ(fields["ResultReady[1]"], "1");  // another instrument's answer stays
    EXPECT_EQ(Journal().at(0).rfind("2 Расчет после анализа. Выполнен расчет", 0), 0u);
}

}  // namespace
}  // namespace korvel::test
