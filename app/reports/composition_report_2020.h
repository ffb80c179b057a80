// The rich-text report of a composition by GOST 31371.7-2020 (methods А, Б
// and В) that an automatic run stores in each of its chromatograms.
#pragma once

#include "platform/clock.h"
#include "reports/report_variables.h"
#include "reports/rtf_document.h"

namespace korvel::reports {

// Renders CalcData_2020 with its component rows, the calibration gas rows
// GradMix (one array per mixture), CalcZero_2020, Param_2021 and
// ParamKCAL_2021: identification, chromatograms, input data, calibration,
// certified compositions, results, remarks, fractions, properties, operator.
void FillRTF2020(RtfDocument& document, const ReportVariables& variables, const platform::Clock& clock);

}  // namespace korvel::reports
