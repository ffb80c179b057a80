// The error report: what an automatic run that could not be carried out
// stores in each of its chromatograms instead of a calculation report.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "reports/report_variables.h"
#include "reports/rtf_document.h"

namespace korvel::reports {

// Renders REPORT_ERROR: header line, title, the chromatograms listed and the
// error message wrapped to lines of about 80 characters.
void FillErrorRTF(RtfDocument& document, const ReportVariables& variables, const platform::Clock& clock);

// The message with CR LF inserted after the last blank, TAB, '-' or '.' of
// each line grown past `limit` characters (CP1251, one byte each); a word
// longer than that runs on to its next break, text in quotes is never cut
// and the line breaks already there stay.
std::string WrapMessage(std::string_view message, std::size_t limit = 80);

// The title of the error report of an automatic task (the values of the
// automatic processing's task: 0 composition, 2 calibration control,
// 3 accuracy control by GOST 31371.7-2008, 4 composition by
// GOST 31371.1-2-2008, 5, 6, 7 composition, calibration control, trueness
// control by GOST 31371.7-2020), in code page 1251; empty for another task.
// `gost31369Edition2021`: the "Расчет по ГОСТ 31369-2021" option;
// `typeCalc`: the calculation method, 2, 3, 4 naming methods А, Б, В.
std::string ErrorReportTitle(int autoTask, bool gost31369Edition2021, int typeCalc);

}  // namespace korvel::reports
