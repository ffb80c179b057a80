// Running a step with the file permissions of a plain user: tests often run
// as the superuser, who may write read-only files and folders, so the step
// runs in a child process (a death test) that first gives up that power.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>

namespace korvel::test {

// Gives up, for this process for good, the powers to ignore file permissions
// and ownership; nothing changes for a process that does not have them.
inline bool DropFilePermissionOverride()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (::syscall(SYS_capget, &header, data) != 0) return false;
    constexpr unsigned kOverrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);
    data[0].effective &= ~kOverrides;
    data[0].permitted &= ~kOverrides;
    return ::syscall(SYS_capset, &header, data) == 0;
}

// For EXPECT_EXIT: runs `step` as a plain user and exits with its result,
// 1 for true and 0 for false (2 when the powers could not be dropped).
[[noreturn]] inline void ExitWithResultAsPlainUser(const std::function<bool()>& step)
{
    if (!DropFilePermissionOverride()) std::_Exit(2);
    std::_Exit(step() ? 1 : 0);
}

}  // namespace korvel::test
