// The program's work folders in the program folder, with one numbered
// subfolder per instrument (numbers count from 1), and the host's method
// file that a chromatogram names.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace korvel::core {

// `programDir` + `dir` + "/" + `prefix` + `number`: "…/Reports_Gas/Report3".
std::string InstrumentFolder(const std::string& programDir, const char* dir, const char* prefix, int number);

// Creates the missing work folders "Reports_Gas", "Journals_Gas",
// "Archives_Gas", "Print" and "Data_Gas", then their subfolders for
// instruments 1..`instrumentCount`. A folder that cannot be made is skipped.
// The host's folders ("Methods", "Chroms", "Grads", "Sound") are never made.
void CreateWorkDirectories(const std::string& programDir, int instrumentCount);

// The last part of a path kept in a host file or a record: what follows its
// last "/" or "\" (the host writes either separator).
std::string_view StoredFileName(std::string_view path);

// The method file named in a chromatogram (code page 1251) for instrument
// `instrumentIndex` (0-based): "Methods/Method<n>/" + the name's last part
// (a name stored with a folder is split on "/" and "\"), as a file-system
// name (UTF-8). Nullopt when that part is empty, "." or "..": the name never
// leads out of the instrument's method folder.
std::optional<std::string> MethodFileFor(const std::string& programDir, int instrumentIndex,
                                         std::string_view methodName);

}  // namespace korvel::core
