// The named lock: taken, contended, abandoned by a dead holder.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "../support/lock_holder.h"
#include "../core/temp_folder.h"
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
    setenv("XDG_RUNTIME_DIR", "relative", 1);
    EXPECT_EQ(RuntimeFolder(), "/tmp");
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(RuntimeFolder(), "/tmp");
}

}  // namespace
}  // namespace korvel::platform
