// The run drivers of the GOST 31371.7-2008 rules (TypeCalc 0): each follows
// the run frame with its page's chromatograms, engine, result list, report
// header and verdict, and in automatic processing stores its report in the
// chromatograms of the run.
#pragma once

#include "korvel/control_reports_2008.h"
#include "runs/frame/run_context.h"

namespace korvel::runs {

// Composition of page 0 by GOST 31371.7-2008 from two analyses (one on a
// stream chromatograph; CalcControlCalc) with the properties by GOST
// 31369-2008, or by GOST 31369-2021 when the common settings ask for them:
// the component and property lists, the report header of the run, the
// customer's row order (passport type 4) and, after an analysis with the
// 2008 data, the archive values. Negative when a component has no normative
// data, lies out of range, has no calibration, or (with two analyses) the
// analyses diverge beyond the norm.
RunResult RunCalc(RunContext& context);

// The GOST 31369-2008 properties of each chromatogram selected on page 1 and
// of their mean (CalcControlCalc2): the list of the mean properties and the
// run's header fields. Interactive only, without a verdict: 1 when the run
// completes, 0 when it fails.
RunResult RunCalc2(RunContext& context);

// Calibration control of page 2 from three chromatograms of the calibration
// gas (CalcControlGrad): the coefficients of each component, their relative
// range against its norm, and the verdict. Negative when the verdict text
// says the calibration fails or a component has no normative data.
RunResult RunControlGrad(RunContext& context);

// Accuracy control of page 3 from two analyses of the control gas (one on a
// stream chromatograph; CalcControlAccuracy): per component the divergence of
// the analyses and the deviation of their mean from the certified value, each
// held against its norm by the run itself, and the verdict.
RunResult RunControlAccuracy(RunContext& context);

// The accuracy-control run's own tests of one row: the divergence of the two
// analyses and the deviation of their mean from the certified value, each
// strictly above its norm, set the row's flags; a cell without a number
// (" -", or any text that is not a number) takes no part. The engine's flag
// stays where the value's cell holds " -" (a value not finite, or too wide
// for its cell): on the deviation, and on a divergence that has its norm.
// True when either flag is set.
bool TestAccuracyRow(INFORM_REPORT_ACCURACY_ONECOMP& row);

}  // namespace korvel::runs
