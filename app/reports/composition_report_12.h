// The rich-text report of a composition by GOST 31371.1-2-2008 that an
// automatic run stores in each of its two chromatograms.
#pragma once

#include "platform/clock.h"
#include "reports/report_variables.h"
#include "reports/rtf_document.h"

namespace korvel::reports {

// Renders GostCalcData_12 with its component rows CalcDataOneCompGOSTCalc_12
// and mixture rows CalcDataOneCompGOSTGSO_12, CalcZero_2020 and the property
// record of the data in use (GostCalcGasParam_12, or Param_2021):
// identification, parameters, chromatograms, the control of the regression
// equations, composition, ranges, the Shewhart note, fractions, properties,
// operator.
void FillRTF_12(RtfDocument& document, const ReportVariables& variables, const platform::Clock& clock);

}  // namespace korvel::reports
