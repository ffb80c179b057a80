// The calibration control and the trueness control of GOST 31371.7-2020
// (methods A, B and C): run drivers of the calibration-control page and the
// accuracy page, also started by the automatic processing for a calibration
// or control chromatogram. Methods A and B are calculated by the program's
// engines, method C by the method C library.
#pragma once

#include <functional>

#include "korvel/calc_record.h"
#include "runs/frame/run_context.h"

namespace korvel::runs {

// The calculation of a control: writes its report into the record's report
// stream and ORs its warnings into OtherData.
using ControlCalculation2020 = std::function<void(RunContext&, TYPE_DATA_ALL_DLL&)>;

// The program's calculations for TypeCalc 2 (method A), 3 (B) and 4 (C).
void CalculateControlGrad2020(RunContext& context, TYPE_DATA_ALL_DLL& record);
void CalculateControlAccuracy2020(RunContext& context, TYPE_DATA_ALL_DLL& record);

// The calibration control of three calibration chromatograms (the page's
// stored selection, or AutoChromFiles): the page's list and report, the
// verdict, the report in the chromatograms of an automatic run, the
// program's GradMetrologyFailed byte and, for methods A and B, a positive
// control written into the method (after an analysis, or when the settings
// keep controls). Returns rr_FAILED (ErrorText says why), rr_NEGATIVE or
// rr_POSITIVE. Tests may pass a calculation of their own.
RunResult RunControlGrad_2020(RunContext& context,
                              const ControlCalculation2020& calculation = CalculateControlGrad2020);

// The trueness control of a control gas analysis (two chromatograms, one on
// a stream chromatograph): the page's list and report with the calibration
// remarks of the chromatograms' methods, the verdict and the report in the
// chromatograms of an automatic run.
RunResult RunControlAccuracy_2020(RunContext& context,
                                  const ControlCalculation2020& calculation = CalculateControlAccuracy2020);

}  // namespace korvel::runs
