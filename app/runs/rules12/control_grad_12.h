// The calibration control by GOST 31371.1-2-2008 on the calibration-control
// page: for each component of the control mixture, the mean measured
// fraction of three calibration chromatograms beside the certified one and
// whether the certified fraction lies within the component's measuring
// range (the span of its calibration points in the host's method). A
// finished control may be recorded in "firstgradgas.dat", where every later
// composition of the mode takes its correction factors from.
#pragma once

#include "korvel/calc_record.h"
#include "runs/frame/run_context.h"

namespace korvel::runs {

// Writes INFORM_REPORT_GRAD_12 and one INFORM_REPORT_GRAD_12_ONECOMP per
// mixture component into the record's report stream. False after setting
// ErrorText; shows no box of its own.
bool CalcControlGrad_12(RunContext& context, TYPE_DATA_ALL_DLL& record);

// The page's run: the list with its range flags (region 8), the page's
// report and, when InstrumentState.WriteGrad is set, the recorded control.
// 1 when the control was done, 0 when it failed (after the error box).
int RunControlGrad_12(RunContext& context);

}  // namespace korvel::runs
