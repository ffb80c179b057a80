// The named lock: taken, contended, abandoned by a dead holder; the
// runtime folder it lives in.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "../core/temp_folder.h"
#include "../support/lock_holder.h"
#include "platform/files.h"
#include "platform/named_lock.h"

namespace korvel::platform {
namespace {

using namespace std::chrono_literals;

TEST(NamedLock, IsALockFileOfTheOwnerOnly)
{
    const test::TempFolder folder;
    NamedLock lock("KorvelPrintLockMutex", folder.Path().string());
    EXPECT_EQ(lock.Path(), folder.Dir() + "KorvelPrintLockMutex.lock");
    ASSERT_EQ(lock.Acquire(1000ms), LockState::Held);
    EXPECT_TRUE(lock.Holds());
    struct stat status {};
    ASSERT_EQ(stat(lock.Path().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    lock.Release();
    EXPECT_FALSE(lock.Holds());
}

TEST(NamedLock, ASecondTakerTimesOutUntilTheFirstReleases)
{
    const test::TempFolder folder;
    NamedLock first("Lock", folder.Path().string());
    NamedLock second("Lock", folder.Path().string());
    ASSERT_EQ(first.Acquire(1000ms), LockState::Held);
    EXPECT_EQ(second.Acquire(50ms), LockState::TimedOut);
    EXPECT_FALSE(second.Holds());
    second.Release();
    first.Release();
    EXPECT_EQ(second.Acquire(50ms), LockState::Held);
}

TEST(NamedLock, AHolderThatDiesReleasesTheLock)
{
    const test::TempFolder folder;
    test::LockHolderProcess holder("Lock", folder.Path().string());
    NamedLock lock("Lock", folder.Path().string());
    EXPECT_EQ(lock.Acquire(50ms), LockState::TimedOut);
    holder.Kill();
    EXPECT_EQ(lock.Acquire(1000ms), LockState::Held);
}

TEST(NamedLock, FailsWhenTheFolderIsMissing)
{
    const test::TempFolder folder;
    NamedLock lock("Lock", folder.Dir() + "missing");
    EXPECT_EQ(lock.Acquire(50ms), LockState::Failed);
    EXPECT_FALSE(lock.Holds());
}

TEST(NamedLock, LivesInTheRuntimeFolder)
{
    const test::TempFolder folder;
    setenv("XDG_RUNTIME_DIR", folder.Path().c_str(), 1);
    EXPECT_EQ(RuntimeFolder(), folder.Path().string());
    // Without one, a folder of this user's own, not one every user shares.
    const std::string own = "/tmp/korvelgas-" + std::to_string(::geteuid());
    setenv("XDG_RUNTIME_DIR", "relative", 1);
    EXPECT_EQ(RuntimeFolder(), own);
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(RuntimeFolder(), own);
    EXPECT_TRUE(IsPrivateFolder(own));
}

TEST(NamedLock, AnEmptyFolderGivesALockThatFails)
{
    NamedLock lock("Lock", "");
    EXPECT_EQ(lock.Acquire(50ms), LockState::Failed);
}

TEST(PrivateFolder, OnlyARealFolderOfThisUserClosedToOthersCounts)
{
    const test::TempFolder root;
    const std::string base = root.Path().string();
    struct Case {
        const char* name;
        std::function<void(const std::string& folder)> prepare;
        bool isPrivate;
    };
    const Case cases[] = {
        {"missing: made 0700", [](const std::string&) {}, true},
        {"ours and closed", [](const std::string& f) { ::mkdir(f.c_str(), 0700); }, true},
        {"open to others", [](const std::string& f) { ::mkdir(f.c_str(), 0755); }, false},
        {"a link to a private folder",
         [&](const std::string& f) {
             ::mkdir((base + "/target").c_str(), 0700);
             ::symlink((base + "/target").c_str(), f.c_str());
         },
         false},
        {"a file", [](const std::string& f) { ::close(::open(f.c_str(), O_CREAT | O_WRONLY, 0600)); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = base + "/" + std::to_string(&c - cases);
        c.prepare(folder);
        EXPECT_EQ(MakePrivateFolder(folder), c.isPrivate);
    }
    if (::geteuid() == 0) {  // another user's folder, closed as ours would be
        const std::string folder = base + "/theirs";
        ::mkdir(folder.c_str(), 0700);
        ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
        EXPECT_FALSE(MakePrivateFolder(folder));
    }
}

}  // namespace
}  // namespace korvel::platform
