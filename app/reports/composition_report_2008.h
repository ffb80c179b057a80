// The rich-text report of a composition by GOST 31371.7-2008 (with the
// properties by GOST 31369-2008 or -2021) that an automatic run stores in
// each of its chromatograms.
#pragma once

#include "platform/clock.h"
#include "reports/report_variables.h"
#include "reports/rtf_document.h"

namespace korvel::reports {

// Renders CalcData with its component rows CalcDataOneComp, the reference gas
// rows GradMix, CalcZero_2020 and the property pair of the data in use
// (Param and ParamKCAL, or Param_2021 and ParamKCAL_2021): identification,
// chromatograms, input data, reference gas, results, remarks, fractions,
// properties, operator.
void FillRTF0(RtfDocument& document, const ReportVariables& variables, const platform::Clock& clock);

}  // namespace korvel::reports
