// Windows of sibling programs: the stand-in for finding top-level windows by
// title and posting them a close message. A program that shows a window
// registers its title under its process id in a private folder of the
// runtime folder; finding walks the windows of processes still alive (an
// entry also records the process's start time, so a reused process id is
// never taken for the window's program), closing sends SIGTERM and raising
// sends SIGUSR1.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/named_lock.h"

namespace korvel::platform {

struct SiblingWindow {
    pid_t Process = 0;
    std::string Title;  // UTF-8
};

// "<runtime folder>/korvelgas-windows-<user id>".
std::string SiblingWindowFolder(const std::string& runtimeFolder = RuntimeFolder());

// Registers the window of this process under `title` (replacing an earlier title).
bool RegisterSiblingWindow(const std::string& title, const std::string& folder = SiblingWindowFolder());
void UnregisterSiblingWindow(const std::string& folder = SiblingWindowFolder());

// The windows of processes still alive, in process-id order. Entries left by
// processes that ended are removed; a folder that is not ours (another
// owner, open to others) gives none.
std::vector<SiblingWindow> ListSiblingWindows(const std::string& folder = SiblingWindowFolder());

// Asks the window's program to close (SIGTERM); false when it has ended.
bool CloseSiblingWindow(const SiblingWindow& window);

// Asks the window's program to bring its window to the front (SIGUSR1, which
// the sibling programs take as that request); false when it has ended.
bool RaiseSiblingWindow(const SiblingWindow& window);

}  // namespace korvel::platform
