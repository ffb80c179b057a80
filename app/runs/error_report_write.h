// The error report of a failed automatic run: the chromatograms involved
// receive a short report naming the calculation, listing them with their
// analysis times and giving the error text.
#pragma once

#include "runs/run_context.h"

namespace korvel::runs {

// The task of an automatic run.
enum AutoTask : int {
    at_CALC = 0,           // composition by GOST 31371.7-2008
    at_GRAD = 2,           // calibration control by GOST 31371.7-2008
    at_ACCURACY = 3,       // accuracy control by GOST 31371.7-2008
    at_CALC_12 = 4,        // composition by GOST 31371.1-2-2008
    at_CALC_2020 = 5,      // composition by GOST 31371.7-2020
    at_GRAD_2020 = 6,      // calibration control by GOST 31371.7-2020
    at_ACCURACY_2020 = 7,  // trueness control by GOST 31371.7-2020
};

// Under AutoMode with an ErrorText: fills REPORT_ERROR and stores its report
// in each chromatogram of the run that can be read (the leading non-empty
// slots of AutoChromFiles among the task's files). Nothing is reported.
void WriteErrorToChroms(RunContext& context, AutoTask task);

}  // namespace korvel::runs
