// The calibration control and the accuracy control by GOST 31371.7-2008.
// Each takes a calculation record prepared by its run driver and leaves its
// whole result in the record's report stream: the header at position 0, then
// one row per component. They never fail: every finding is a remark, a row
// flag or a warning bit. A record without a report stream is left alone.
#pragma once

#include "engines/frame/engine_context.h"
#include "korvel/calc_record.h"

namespace korvel::engines {

// Three analyses of the calibration gas (input stream: three
// TYPE_DATACHROM_COMP records, K in GradCoef): INFORM_REPORT_GRAD and one
// INFORM_REPORT_GRAD_ONECOMP per component. Adds gf_NO_NORM_DATA,
// gf_GSO_CONC and gf_METHOD_MISMATCH to the program's GradFlags.
void CalcControlGrad(TYPE_DATA_ALL_DLL* data, const EngineContext& context);

// One or two analyses of the control gas (input stream: TYPE_DATACHROM_COMP
// records): INFORM_REPORT_ACCURACY and one INFORM_REPORT_ACCURACY_ONECOMP per
// component. Sets no warning bits.
void CalcControlAccuracy(TYPE_DATA_ALL_DLL* data, const EngineContext& context);

}  // namespace korvel::engines
