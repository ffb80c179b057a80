// File names as long as a file system holds, for the tests of the
// write-backs: a name of 255 bytes is the most Linux allows, and a test of
// one skips where the temporary folder's file system holds less.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <string>

namespace korvel::test {

// `times` times `letter` (one or more UTF-8 bytes: a Cyrillic letter is two).
inline std::string Repeated(const std::string& letter, std::size_t times)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += letter;
    return text;
}

// Whether the file system of `folder` holds names of 255 bytes.
inline bool HoldsTheLongestNames(const std::filesystem::path& folder)
{
    return ::pathconf(folder.c_str(), _PC_NAME_MAX) >= 255;
}

}  // namespace korvel::test
