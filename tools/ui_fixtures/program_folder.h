// A program folder to show the main window on: a state file for one
// instrument under the rules `typeCalc` whose six pages all list one
// chromatogram folder, that folder's chromatograms (compositions,
// calibration, control and primary-calibration chromatograms in turn) and
// the reference gas mixtures their method names. Every chromatogram is an
// analysis of one natural gas by a method of the same rules, so that a
// composition of two of them can be calculated.
#pragma once

#include <filesystem>

namespace korvel::tools {

struct ProgramFolderDescription {
    int TypeCalc = 4;
    int Chromatograms = 12;
    // Every chromatogram marked for every page (the lists' worst case).
    bool ListedOnEveryPage = false;
};

// Writes "stategas.dat", "Chroms/Chrom1/*.chr" and "Grads/Grad1/*.grd" into `programDir`.
void WriteProgramFolder(const std::filesystem::path& programDir, const ProgramFolderDescription& description);

}  // namespace korvel::tools
