// The start-up check that the calculation libraries in the program folder
// are the ones built with the program: each file's MD5 digest against the
// digest recorded when the program was built.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace korvel::core {

struct LibraryDigest {
    const char* FileName;  // bare file name in the program folder
    const char* Md5;       // 32 lowercase hexadecimal characters
};

// The MD5 digest of a file as 32 lowercase hexadecimal characters; nullopt
// when the file cannot be read.
std::optional<std::string> FileMd5(const std::filesystem::path& file);

// The first library of `expected` that is missing from `programDir` or
// differs from its recorded digest; nullopt when every one matches.
std::optional<std::string> FindAlteredLibrary(const std::string& programDir,
                                              std::span<const LibraryDigest> expected);

}  // namespace korvel::core
