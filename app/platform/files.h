// Small questions about the file system.
#pragma once

#include <string>

namespace korvel::platform {

// Whether `path` names an existing folder (following links).
bool IsFolder(const std::string& path);

}  // namespace korvel::platform
