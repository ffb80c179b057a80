// A child process that registers a sibling window under a title and waits to
// be closed, as the journal program or the report preview would.
#pragma once

#include <unistd.h>

#include <string>

#include "platform/sibling_windows.h"

namespace korvel::test {

// The child's process id once its window is registered; -1 when that failed.
inline pid_t StartWindowProcess(const std::string& title, const std::string& folder)
{
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        const char registered = platform::RegisterSiblingWindow(title, folder) ? 'y' : 'n';
        if (::write(ready[1], &registered, 1) != 1) ::_exit(1);
        for (;;) ::pause();
    }
    char registered = 'n';
    const bool reported = child > 0 && ::read(ready[0], &registered, 1) == 1;
    ::close(ready[0]);
    ::close(ready[1]);
    return reported && registered == 'y' ? child : -1;
}

}  // namespace korvel::test
