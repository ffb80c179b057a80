// Small questions about the file system.
#pragma once

#include <string>

namespace korvel::platform {

// Whether `path` names an existing folder (following links).
bool IsFolder(const std::string& path);

// Whether `folder` is a real folder (not a link) of this user, closed to others.
bool IsPrivateFolder(const std::string& folder);
// Makes `folder` (mode 0700) unless it exists; true when it then is private.
bool MakePrivateFolder(const std::string& folder);

// Whether the file open as `file` still has the name `path` (not a link):
// one removed or replaced meanwhile is no longer found under it.
bool StillNamed(int file, const std::string& path);

}  // namespace korvel::platform
