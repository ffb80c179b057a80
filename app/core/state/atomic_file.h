// Saving the program's own files so that a crash never leaves half a file:
// the new contents go to a temporary file in the same folder, which is then
// renamed over the old one.
#pragma once

#include <filesystem>
#include <string_view>

namespace korvel::core {

// Replaces `file` by `bytes`. The old file keeps its contents when anything
// fails; the failure is thrown as std::system_error naming the file. A new
// file gets the permissions the user's umask allows, a replaced one keeps its own.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

}  // namespace korvel::core
