// The one boundary between a folder as the state file keeps it (a code-page
// 1251 text of at most 259 bytes) and the same folder as the file system
// names it (UTF-8).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace korvel::ui::logic {

// A stored folder field holds this many bytes before its terminator.
inline constexpr std::size_t kStoredFolderMaxBytes = 259;

// The file-system name of a stored folder.
std::string StoredFolderToPath(std::string_view stored);

// The stored text of a folder chosen in the file system; nullopt when code
// page 1251 cannot spell it or it does not fit the stored field.
std::optional<std::string> PathToStoredFolder(std::string_view path);

}  // namespace korvel::ui::logic
