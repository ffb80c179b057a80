// Paths as the host stores them (code page 1251, often with a Windows folder
// and "\") and as the file system takes them (UTF-8).
#pragma once

#include <string>
#include <string_view>

namespace korvel::runs {

// A host path text (code page 1251) as a file-system path.
std::string LocalPath(std::string_view hostText);
// A file-system path as a text for messages and records (code page 1251).
std::string HostText(std::string_view localPath);
// Whether a regular file is at the path.
bool FileExists(const std::string& localPath);
// Whether anything is at the path: a FIFO, a device or a folder under a
// file's name is not a missing file, only one that cannot be read.
bool PathExists(const std::string& localPath);

}  // namespace korvel::runs
