// Writers of host files from their descriptions: the bytes of a method file,
// a chromatogram and a ".grd" reference gas mixture file. The bytes that the
// program's records do not cover are filled with a pattern that differs from
// block to block, so that a block read or written in the wrong place shows.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "host_files/host_file_descriptions.h"

namespace korvel::tools {

using Bytes = std::vector<std::uint8_t>;

Bytes MethodFileBytes(const MethodDescription& description);
Bytes ChromatogramBytes(const ChromatogramDescription& description);
Bytes MixtureFileBytes(const MixtureDescription& description);

// Writes (or replaces) a whole file; false when it cannot be written.
bool WriteFileBytes(const std::filesystem::path& file, const Bytes& bytes);

// Byte offsets of a chromatogram's blocks, as ChromatogramBytes lays them out.
struct ChromBlockOffsets {
    std::size_t method = 0, report = 0, peaks = 0, idents = 0, groups = 0, extras = 0, tail = 0, end = 0;
};
ChromBlockOffsets ChromatogramOffsets(const ChromatogramDescription& description);

}  // namespace korvel::tools
