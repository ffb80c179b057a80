// A write-back killed at any moment: a child process writes a large
// chromatogram back over and over, with a long and a short report in turn,
// and is killed with SIGKILL after a random delay, or while it writes its
// temporary file. Whatever the moment, the chromatogram is then the old file
// or the new one, never a mix, and a temporary file left behind is removed
// by the next write-back.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <random>
#include <thread>

#include "core/hostfiles/chromatogram.h"
#include "host_file_fixtures.h"
#include "temp_folder.h"

namespace korvel::core {
namespace {

using namespace korvel::test;
using tools::Bytes;
using tools::ChromatogramDescription;

constexpr int kKills = 50;
constexpr std::uint32_t kSeed = 20240306;

ChromatogramDescription LargeChromatogram(std::size_t reportSize)
{
    ChromatogramDescription description = NaturalGasChromatogram();
    description.SignalPoints = 60000;  // 480 kB of signal over two channels
    description.Report = std::string(reportSize, 'r');
    return description;
}

// Reads the chromatogram and writes it back with a report of `reportSize` bytes.
bool WriteBack(const std::string& path, std::size_t reportSize)
{
    MethodFile method;
    Chromatogram chrom(method);
    if (!chrom.ReadChromatogram(path)) return false;
    chrom.ChromReport.assign(reportSize, 'r');
    chrom.ChromHeader->ReportSize = static_cast<std::int32_t>(reportSize);
    return chrom.WriteChromatogram(false);
}

// The child: writes back in turn the two reports until it is killed (or
// gives up after a while, should the parent be gone). It tells the parent
// once the first write-back is done, so that the kills fall into write-backs
// as quick as they are in a running process.
[[noreturn]] void WriteBackUntilKilled(const std::string& path, int started, std::size_t longReport,
                                       std::size_t shortReport)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (int turn = 0; std::chrono::steady_clock::now() < end; ++turn) {
        if (!WriteBack(path, turn % 2 == 0 ? shortReport : longReport)) std::_Exit(3);
        const char ready = 1;
        if (turn == 0 && ::write(started, &ready, 1) != 1) std::_Exit(2);
    }
    std::_Exit(0);
}

std::vector<std::string> TemporaryFiles(const std::filesystem::path& folder)
{
    std::vector<std::string> names = FileNames(folder);
    std::erase(names, "analysis.chr");
    return names;
}

// Waits, at most a second, until `file` exists.
void AwaitFile(const std::filesystem::path& file)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (!std::filesystem::exists(file) && std::chrono::steady_clock::now() < end) {
    }
}

TEST(ChromatogramKill, AKilledWriteBackLeavesTheOldOrTheNewFileAndTheNextOneClearsUp)
{
    TempFolder folder{MemoryFileSystem()};
    const std::string path = folder.Dir() + "analysis.chr";
    constexpr std::size_t kLongReport = 100000, kShortReport = 100;
    const Bytes longFile = tools::ChromatogramBytes(LargeChromatogram(kLongReport));
    const Bytes shortFile = tools::ChromatogramBytes(LargeChromatogram(kShortReport));
    WriteBytes(path, longFile);

    // Every other kill comes at any moment of two write-backs, as long as the
    // quickest of three takes here; the others come soon after the child's
    // temporary file appears, while it is being written.
    auto writeBack = std::chrono::microseconds::max();
    for (int turn = 0; turn < 3; ++turn) {
        const auto before = std::chrono::steady_clock::now();
        ASSERT_TRUE(WriteBack(path, kLongReport));
        writeBack = std::min(writeBack, std::chrono::duration_cast<std::chrono::microseconds>(
                                            std::chrono::steady_clock::now() - before));
    }
    std::mt19937 random(kSeed);
    std::uniform_int_distribution<long> anyMoment(0, 2 * writeBack.count());
    std::uniform_int_distribution<long> duringTheWrite(0, 100);

    int killedMidWrite = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE(kill);
        int started[2];
        ASSERT_EQ(::pipe(started), 0);
        const pid_t child = ::fork();
        if (child == 0) WriteBackUntilKilled(path, started[1], kLongReport, kShortReport);
        char ready = 0;
        const bool childRuns = ::read(started[0], &ready, 1) == 1;
        ::close(started[0]);
        ::close(started[1]);
        if (childRuns && kill % 2 == 1) {
            AwaitFile(folder.Path() / (".analysis.chr.korvelgas-" + std::to_string(child) + ".tmp"));
            std::this_thread::sleep_for(std::chrono::microseconds(duringTheWrite(random)));
        } else if (childRuns) {
            std::this_thread::sleep_for(std::chrono::microseconds(anyMoment(random)));
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself, exit code " << WEXITSTATUS(status);

        const Bytes bytes = ReadBytes(path);
        EXPECT_TRUE(bytes == longFile || bytes == shortFile) << "a file of " << bytes.size() << " bytes";
        // The temporary file of an earlier kill went with the child's first write-back.
        const auto temporaryFiles = TemporaryFiles(folder.Path());
        EXPECT_LE(temporaryFiles.size(), 1u);
        killedMidWrite += temporaryFiles.empty() ? 0 : 1;
    }
    EXPECT_GT(killedMidWrite, 0) << "no kill came during a write";

    ASSERT_TRUE(WriteBack(path, kShortReport));
    EXPECT_EQ(ReadBytes(path), shortFile);
    EXPECT_TRUE(TemporaryFiles(folder.Path()).empty());
}

}  // namespace
}  // namespace korvel::core
