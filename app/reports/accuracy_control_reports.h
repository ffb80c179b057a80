// The rich-text reports of a control of a control gas mixture's analysis
// that an automatic run stores in each of its chromatograms.
#pragma once

#include "platform/clock.h"
#include "reports/report_variables.h"
#include "reports/rtf_document.h"

namespace korvel::reports {

// Renders AccuracyData with its rows AccuracyDataOneComp (accuracy control
// by GOST 31371.7-2008): chromatograms, identification, input data, control
// gas, calibration chromatograms, results with ranges, deviations, verdict
// with the remarks, operator.
void FillRTFAccuracy(RtfDocument& document, const ReportVariables& variables, const platform::Clock& clock);

// Renders AccuracyData_2020 with its rows AccuracyDataOneComp (trueness
// control by GOST 31371.7-2020): chromatograms, dosing conditions,
// identification, input data, control gas, run remarks, the mean fractions
// against the certified ones, verdict with the remarks, operator. The rows
// shown are those of the count that the copy actually filled.
void FillRTFAccuracy_2020(RtfDocument& document, const ReportVariables& variables, const platform::Clock& clock);

}  // namespace korvel::reports
