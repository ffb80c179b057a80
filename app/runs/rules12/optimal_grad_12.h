// The optimal calibration characteristic by GOST 31371.1-2-2008 on the
// accuracy page of that mode: primary-calibration chromatograms of at least
// seven reference gas mixtures (levels), five or more each, become one
// input record each; the regression of every component is fitted and, when
// the settings say so and every component has a calibration, written into
// "firstgradgas.dat" and the host's method.
#pragma once

#include "korvel/calc_record.h"
#include "runs/frame/run_context.h"

namespace korvel::runs {

// One TYPE_DATACHROM_OPTGRAD_12 per usable selected chromatogram into the
// record's input stream, then the level rules. False after setting
// ErrorText; shows no box of its own.
bool LoadOptimalGradData_12(RunContext& context, TYPE_DATA_ALL_DLL& record);

// The page's run: 1 when the characteristics were computed and every
// component has a calibration, 0 otherwise (after the error box when it failed).
int RunOptimalGrad_12(RunContext& context);

}  // namespace korvel::runs
