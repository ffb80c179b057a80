// Saving the program's own files so that a crash never leaves half a file:
// the new contents go to a temporary file in the same folder, which is then
// renamed over the old one. Where the folder takes no new file but the file
// itself may be written (a program folder shared read-only with writable
// settings files), the file is rewritten in place instead, and the program
// is told so.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace korvel::core {

// Replaces `file` by `bytes`. The old file keeps its contents when anything
// fails before the rewrite; the failure is thrown as std::system_error
// naming the file. A new file gets the permissions the user's umask allows,
// a replaced one keeps its own.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

// Called with the file's path after each rewrite in place, so that the
// program can note it in its journal; empty: nobody is told.
void SetInPlaceWriteNotice(std::function<void(const std::filesystem::path& file)> notice);

}  // namespace korvel::core
