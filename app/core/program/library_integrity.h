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

// Why a file's digest could not be taken.
enum class Md5Failure {
    None,
    Open,       // the file cannot be opened for reading
    Read,       // a read failed
    Algorithm,  // the MD5 computation could not be set up or fed
    NoValue,    // the value could not be taken at the end
};

struct FileDigest {
    std::string Md5;  // 32 lowercase hexadecimal characters; empty after a failure
    Md5Failure Failure = Md5Failure::None;
};

// The MD5 digest of a file, read from start to end.
FileDigest ComputeFileMd5(const std::filesystem::path& file);

// The MD5 digest of a file; nullopt when it cannot be taken.
std::optional<std::string> FileMd5(const std::filesystem::path& file);

// The first library of `expected` that is missing from `programDir` or
// differs from its recorded digest; nullopt when every one matches.
std::optional<std::string> FindAlteredLibrary(const std::string& programDir,
                                              std::span<const LibraryDigest> expected);

}  // namespace korvel::core
