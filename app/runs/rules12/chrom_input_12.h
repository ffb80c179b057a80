// The input assembly of a composition by GOST 31371.1-2-2008: it checks that
// the optimal calibration and the last calibration control are on record in
// "firstgradgas.dat" and that every component of the two analyses has an
// optimal calibration in the host's method, derives each component's
// correction factor from the control mixture and its three control
// chromatograms, and writes the two corrected and normalised composition
// records, the control mixture block and the run globals.
#pragma once

#include "korvel/calc_record.h"
#include "runs/frame/run_context.h"

namespace korvel::runs {

// Fills `record` (fresh from the allocator), OtherData, the run globals
// (CorrectionFactors_12, GsoMixtureName and GsoLibraryRow among them) and the
// input stream from the two chromatograms of the composition page's run.
// False after the first failure, which has set ErrorText and,
// interactively, shown the error box; no status bit is set.
bool LoadChromData_12(RunContext& context, TYPE_DATA_ALL_DLL& record);

}  // namespace korvel::runs
