// A program folder to show the main window on: a state file for one
// instrument under the rules `typeCalc` whose six pages all list one
// chromatogram folder, and that folder's chromatograms (compositions,
// calibration, control and primary-calibration chromatograms in turn).
#pragma once

#include <filesystem>

namespace korvel::tools {

struct ProgramFolderDescription {
    int TypeCalc = 4;
    int Chromatograms = 12;
    // Every chromatogram marked for every page (the lists' worst case).
    bool ListedOnEveryPage = false;
};

// Writes "stategas.dat" and "Chroms/Chrom1/*.chr" into `programDir`.
void WriteProgramFolder(const std::filesystem::path& programDir, const ProgramFolderDescription& description);

}  // namespace korvel::tools
