// The program's own files, which the build puts into build/bin: the program,
// its five calculation libraries and, when it is built, the window module.
// The program folders of the tests, the benchmarks and the demo are made of
// these files alone, so that what a user's start left in build/bin (a state,
// work folders, journals, a stand-in print program) never reaches them.
#pragma once

#include <filesystem>
#include <span>

namespace korvel::tools {

// The file names, as the build made them.
std::span<const char* const> ProgramFileNames();

// Copies the program's own files from `from` into `to` (made when missing);
// throws std::filesystem::filesystem_error when one cannot be copied.
void CopyProgramFiles(const std::filesystem::path& from, const std::filesystem::path& to);

// The same from the build's program folder, build/bin.
void CopyBuiltProgramFiles(const std::filesystem::path& to);

}  // namespace korvel::tools
