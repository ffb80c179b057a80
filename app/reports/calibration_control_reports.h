// The rich-text reports of a calibration control that an automatic run
// stores in each of its three calibration chromatograms.
#pragma once

#include "platform/clock.h"
#include "reports/report_variables.h"
#include "reports/rtf_document.h"

namespace korvel::reports {

// Renders Grad with its rows GradDataOneComp (GOST 31371.7-2008): the three
// chromatograms, the calibration gas, the calibration coefficients, their
// relative ranges, the verdict with the remarks, the operator.
void FillRTFGrad(RtfDocument& document, const ReportVariables& variables, const platform::Clock& clock);

// Renders Grad_2020 with its rows GradDataOneComp_2020 (GOST 31371.7-2020):
// as the 2008 report, with the dosing conditions; method В shows the mean
// peak areas with their ranges and the computed against the certified
// fractions instead of the coefficients.
void FillRTFGrad2020(RtfDocument& document, const ReportVariables& variables, const platform::Clock& clock);

}  // namespace korvel::reports
