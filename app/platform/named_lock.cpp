// The named lock: flock on a lock file, polled until the time-out.
#include "platform/named_lock.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

#include "platform/files.h"
#include "platform/regular_file.h"

namespace korvel::platform {
namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(10);

}  // namespace

std::string RuntimeFolder()
{
    const char* folder = std::getenv("XDG_RUNTIME_DIR");
    if (folder != nullptr && folder[0] == '/') return folder;
    // Not a folder every user of the machine shares: one of this user's own,
    // which nobody else may have made in its place.
    const std::string own = "/tmp/korvelgas-" + std::to_string(geteuid());
    return MakePrivateFolder(own) ? own : std::string();
}

NamedLock::NamedLock(const std::string& name, const std::string& folder)
    : path_(folder.empty() ? std::string() : folder + "/" + name + ".lock")
{
}

LockState NamedLock::Acquire(std::chrono::milliseconds timeout)
{
    Release();
    if (path_.empty()) return LockState::Failed;
    file_ = OpenRegularFile(path_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW, 0600);
    if (file_ < 0) return LockState::Failed;

    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (flock(file_, LOCK_EX | LOCK_NB) == 0) {
            held_ = true;
            return LockState::Held;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            Release();
            return LockState::Failed;
        }
        if (std::chrono::steady_clock::now() >= deadline) return LockState::TimedOut;
        std::this_thread::sleep_for(kPollInterval);
    }
}

void NamedLock::Release()
{
    if (file_ < 0) return;
    if (held_) flock(file_, LOCK_UN);
    close(file_);
    file_ = -1;
    held_ = false;
}

}  // namespace korvel::platform
