// The lock the program's processes take around reading and rewriting a file
// they all share ("stategas.dat", "firstgradgas.dat"): the named lock
// "<file>.lock" beside the file. A holder that never lets go costs a waiter
// at most the wait, after which the waiter gives up its rewrite.
#pragma once

#include <chrono>
#include <filesystem>

#include "platform/named_lock.h"

namespace korvel::core {

// How long a process waits for another one's read or rewrite of a shared file.
inline constexpr std::chrono::milliseconds kSharedFileLockWait{5000};

class SharedFileLock {
public:
    explicit SharedFileLock(const std::filesystem::path& file, std::chrono::milliseconds wait = kSharedFileLockWait);
    SharedFileLock(const SharedFileLock&) = delete;
    SharedFileLock& operator=(const SharedFileLock&) = delete;

    // Whether the file may be rewritten: the lock is held, or no lock file
    // can be made beside it (a folder nobody may write, where no other
    // process can rewrite the file either). False when another process kept
    // the lock for the whole wait.
    bool MayRewrite() const { return state_ != platform::LockState::TimedOut; }

private:
    platform::NamedLock lock_;
    platform::LockState state_;
};

}  // namespace korvel::core
