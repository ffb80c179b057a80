// A small reader of the comma-separated data files under data/: one header
// row, fields separated by commas, a field holding a comma quoted ("a,b",
// with "" for a quote inside), LF or CR LF line ends.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace korvel::tools {

struct CsvTable {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;  // each as wide as the header

    // Index of a header column; throws std::runtime_error when there is none.
    std::size_t Column(std::string_view name) const;
};

// Reads a whole file; throws std::runtime_error naming the file and line for
// a file that cannot be read, an unterminated quote or a row whose number of
// fields differs from the header's. Empty lines are skipped.
CsvTable ReadCsvFile(const std::filesystem::path& path);

}  // namespace korvel::tools
