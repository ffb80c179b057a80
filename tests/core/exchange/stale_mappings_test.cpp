// Clearing the exchange mappings of runs that have ended: only the kinds
// this program creates, only names of a number written as a process id is,
// and only where the owner's lock is free; a run alive anywhere, in another
// pid namespace too, holds its lock, and a run that ends in order leaves
// nothing behind.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "../support/lock_holder.h"
#include "core/exchange/memory_worker.h"
#include "core/exchange/owner_lock.h"
#include "core/exchange/stale_mappings.h"
#include "platform/files.h"
#include "platform/shared_memory.h"
#include "temp_folder.h"

namespace korvel::core {
namespace {

namespace fs = std::filesystem;

// The id of a process that has ended.
pid_t EndedProcess()
{
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

bool Named(const std::string& name) { return fs::exists("/dev/shm/" + name); }

// The identity of the object `name` names; 0 when none.
ino_t Identity(const std::string& name)
{
    struct stat status {};
    return ::stat(("/dev/shm/" + name).c_str(), &status) == 0 ? status.st_ino : 0;
}

// The names of the mappings this program creates, typed in from the exchange's kinds.
const std::set<std::string> kOwnNames = {"KorvelConfigFile", "KorvelPrinterData", "KorvelProtocolFile"};

class StaleMappings : public ::testing::Test {
protected:
    StaleMappings() { EXPECT_TRUE(platform::MakePrivateFolder(Owners())); }

    std::string Owners() const { return OwnerLockFolder(lockFolder_.Path().string()); }
    fs::path LockFile(const std::string& owner) const { return fs::path(Owners()) / (owner + ".lock"); }
    // A lock file that a run left when it was killed; nobody holds it.
    void LeaveLock(const std::string& owner) const { test::WriteText(LockFile(owner), ""); }

    // Makes the mappings of `names`, kept until the test ends.
    void Make(const std::vector<std::string>& names)
    {
        for (const std::string& name : names) {
            std::error_code error;
            mappings_.push_back(platform::SharedMemory::Create(name, 16, error));
            ASSERT_FALSE(error) << name;
        }
    }

    test::TempFolder lockFolder_;
    std::vector<platform::SharedMemory> mappings_;
};

TEST_F(StaleMappings, OnlyTheMappingsThisProgramMakesGoOfRunsWhoseLockIsFree)
{
    const std::string ended = std::to_string(EndedProcess());
    // A run of another pid namespace under a number no process has here.
    const std::string elsewhere = std::to_string(EndedProcess());
    // A run that left no lock: of an older build, or with another lock folder.
    const std::string unlocked = std::to_string(EndedProcess());
    // Above any kernel's process ids, or with a leading zero: no run's number.
    const std::string impossible = std::to_string(4194304 + ::getpid());
    const std::string leadingZero = "0" + unlocked;
    for (const std::string& owner : {ended, elsewhere, impossible, leadingZero}) LeaveLock(owner);
    const test::LockHolderProcess run(elsewhere, Owners());

    struct Case {
        std::string name;
        bool stays;
    };
    std::vector<Case> cases;
    std::set<std::string> baseNames;
    for (const MMFKindInfo& kind : kMMFKinds)
        if (kind.BaseName != nullptr) baseNames.insert(kind.BaseName);
    for (const std::string& baseName : baseNames) cases.push_back({baseName + ended, kOwnNames.count(baseName) == 0});
    for (const std::string& baseName : kOwnNames) {
        cases.push_back({baseName + elsewhere, true});
        cases.push_back({baseName + unlocked, true});
        cases.push_back({baseName + impossible, true});
        cases.push_back({baseName + "0" + ended, true});
    }
    cases.push_back({"KorvelConfigFile" + ended + "x", true});  // no process id after the base name
    cases.push_back({"KorvelElseFile" + ended, true});          // no base name of the exchange
    std::vector<std::string> names;
    for (const Case& c : cases) names.push_back(c.name);
    Make(names);

    RemoveMappingsOfEndedRuns(lockFolder_.Path().string());
    for (const Case& c : cases) EXPECT_EQ(Named(c.name), c.stays) << c.name;
    EXPECT_FALSE(fs::exists(LockFile(ended)));
    for (const std::string& owner : {elsewhere, impossible, leadingZero}) EXPECT_TRUE(fs::exists(LockFile(owner))) << owner;
}

// A writer of the exchange holds its owner's lock from its first mapping on:
// while its process lives its mappings stay, once it is killed they go, and
// a worker that ends in order leaves neither mappings nor a lock file.
TEST_F(StaleMappings, AWriterHoldsItsOwnersLockUntilItEnds)
{
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t run = ::fork();
    if (run == 0) {
        TMemoryWorker worker(lockFolder_.Path().string());
        worker.OwnerHandle = static_cast<std::uint32_t>(::getpid());
        const char made = worker.CreateMappedFile(mmf_CONFIG) ? 'y' : 'n';
        if (::write(pipeEnds[1], &made, 1) != 1) ::_exit(1);
        for (;;) ::pause();
    }
    char made = 'n';
    ASSERT_EQ(::read(pipeEnds[0], &made, 1), 1);
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    ASSERT_EQ(made, 'y');
    const std::string mapping = "KorvelConfigFile" + std::to_string(run);

    RemoveMappingsOfEndedRuns(lockFolder_.Path().string());
    EXPECT_TRUE(Named(mapping));
    ::kill(run, SIGKILL);
    ::waitpid(run, nullptr, 0);
    EXPECT_TRUE(Named(mapping));
    RemoveMappingsOfEndedRuns(lockFolder_.Path().string());
    EXPECT_FALSE(Named(mapping));
    EXPECT_FALSE(fs::exists(LockFile(std::to_string(run))));

    {
        TMemoryWorker worker(lockFolder_.Path().string());
        worker.OwnerHandle = static_cast<std::uint32_t>(::getpid());
        ASSERT_TRUE(worker.CreateMappedFile(mmf_CONFIG));
        EXPECT_TRUE(fs::exists(LockFile(std::to_string(::getpid()))));
    }
    EXPECT_FALSE(Named("KorvelConfigFile" + std::to_string(::getpid())));
    EXPECT_TRUE(fs::is_empty(Owners()));
}

// A run of another pid namespace may have our process number, and so the
// names of our mappings. Where it holds the lock of that number (a lock
// folder shared with it), or where an object of one of our names is there
// with no lock to tell that its run has ended, the worker makes no mapping
// at all (the print program, started with our number, would read the other
// run's) and touches nothing of the other run's. It says so once.
TEST_F(StaleMappings, AWorkerWhoseNumberAnotherRunHasMakesNoMappingAndTouchesNone)
{
    struct Case {
        const char* what;
        bool lockHeld;
    };
    const Case cases[] = {{"the number's lock held elsewhere", true}, {"an object of the name and no lock", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto number = static_cast<std::uint32_t>(EndedProcess());
        const std::string config = MappingName(mmf_CONFIG, number);
        std::optional<test::LockHolderProcess> otherRun;
        if (c.lockHeld) otherRun.emplace(OwnerLockName(number), Owners());
        Make({config});
        std::error_code error;
        std::memcpy(mappings_.back().Map(error).Data(), "theirs", 6);
        const ino_t theirs = Identity(config);
        {
            TMemoryWorker worker(lockFolder_.Path().string());
            worker.OwnerHandle = number;
            std::vector<std::string> told;
            worker.SetNameTakenNotice([&told](const std::string& name) { told.push_back(name); });
            EXPECT_FALSE(worker.CreateMappedFile(mmf_CONFIG, error));
            EXPECT_EQ(error, std::errc::file_exists);
            // Not even under a name nobody has.
            worker.DataStream.Write("report", 6);
            EXPECT_FALSE(worker.CreateMappedFile(mmf_PRINTER_DATA, error));
            EXPECT_EQ(error, std::errc::file_exists);
            EXPECT_FALSE(Named(MappingName(mmf_PRINTER_DATA, number)));
            EXPECT_EQ(told, std::vector<std::string>{config});
        }
        EXPECT_EQ(Identity(config), theirs);
        EXPECT_EQ(std::memcmp(mappings_.back().Map(error).Data(), "theirs", 6), 0);
        EXPECT_EQ(fs::exists(LockFile(std::to_string(number))), c.lockHeld);
        mappings_.clear();
    }
}

}  // namespace
}  // namespace korvel::core
