// The error report of a failed automatic run: the chromatograms involved
// receive a short report naming the calculation, listing them with their
// analysis times and giving the error text.
#pragma once

#include "runs/automatic/auto_task.h"
#include "runs/frame/run_context.h"

namespace korvel::runs {

// Under AutoMode with an ErrorText: fills REPORT_ERROR and stores its report
// in each chromatogram of the run that can be read (the leading non-empty
// slots of AutoChromFiles among the task's files). Nothing is reported.
void WriteErrorToChroms(RunContext& context, AutoTask task);

}  // namespace korvel::runs
