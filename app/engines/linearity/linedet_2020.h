// The detector linearity control of GOST 31371.7-2020: from calibrations with
// five reference gas mixtures (ГСО-ИПГ, lean to rich), per component the
// repeatability of the responses at each level, the correlation of the
// calibration line over all calibrations and the deviation of each
// mixture's certified value from the line's value at that level. Called by
// the linearity page, not by a run driver: it shows its own messages.
#pragma once

#include <span>

#include "core/calibration/calibration_statistics.h"
#include "engines/linearity/linedet_checks.h"
#include "engines/linearity/linedet_page.h"

namespace korvel::core {
struct Program;
}

namespace korvel::engines {

// The correlation coefficient of the concentrations and the values
// CalcConcByCalibration gives for the responses (model 0 or 1), with long
// double sums; 0 when it is not defined.
double CalcCorrelation(std::span<const double> response, std::span<const double> conc,
                       const core::CalibrationLine& line, int model);

// Clears the page's result lists, checks the input, computes, fills the
// lists and their flags and replaces the content of ReportStreamLineDet by
// INFORM_REPORT_LINEDET_2020 and its rows. False, after one error box
// ("Ошибка"), when a check fails or a chromatogram's mixture is not one of
// the settings' files or is missing; ReportStreamLineDet is then kept.
bool CalcLineDet_2020(core::Program& program, LineDetPage& page);

}  // namespace korvel::engines
