// The desktop's trash, laid out as freedesktop.org desktops keep it: a file
// deleted by the program goes there, so that the user can still restore it.
#pragma once

#include <ctime>
#include <optional>
#include <string>

namespace korvel::platform {

// The trash of the user's home: $XDG_DATA_HOME/Trash, else ~/.local/share/Trash.
std::optional<std::string> HomeTrashFolder();

// Moves the file or link at `path` (not what a link points to) into the
// trash with its ".trashinfo" record dated `deletedAt`: the home trash when
// it is on the file's file system, else the ".Trash-<uid>" folder at the top
// of the file's mount. False, with the file left where it was, when neither
// takes it.
bool MoveToTrash(const std::string& path, std::time_t deletedAt);

}  // namespace korvel::platform
