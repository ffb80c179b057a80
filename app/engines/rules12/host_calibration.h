// The host method's calibrations of the components of the first analysis of
// a GOST 31371.1-2-2008 composition, read once per run: for each identified
// peak, its method component's name, calibration type, the regression
// coefficients of the component's detector and the calibration points. The
// composition takes from them the calibration term of each component's
// uncertainty, its calibration range and the degrees of freedom of its t.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/calibration/calibration_statistics.h"

namespace korvel::core {
class Chromatogram;
class MethodFile;
}  // namespace korvel::core

namespace korvel::engines {

// Calibration types of the host: the degree of the calibration polynomial.
constexpr int kCalibrationLinear = 1;
constexpr int kCalibrationQuadratic = 3;
constexpr int kCalibrationCubic = 5;

struct CalibrationPoint {
    double Conc;      // molar fraction of the calibration gas, %
    double Response;  // response of the component's detector
};

struct HostCalibration {
    int Type = 0;                  // 1, 3 or 5; another value has no calibration function
    core::PolyCoefficients K{};    // c = K0 + K1·R + K2·R² + K3·R³ of the response R
    std::vector<CalibrationPoint> Points;
};

struct FirstAnalysisCalibrations {
    bool Readable = false;  // the first analysis could be read
    // Method component name (code page 1251) and its calibration, in the order of the identified peaks.
    std::vector<std::pair<std::string, HostCalibration>> Peaks;

    // The calibration of the first peak whose method component has exactly
    // this name; null when none has, or the analysis was not readable.
    const HostCalibration* Find(std::string_view name) const;
};

// Reads the chromatogram at `path` with its embedded method and releases it.
FirstAnalysisCalibrations ReadFirstAnalysisCalibrations(core::Chromatogram& chrom, core::MethodFile& method,
                                                        const std::string& path);

// The relative calibration term k² of the uncertainty: the points grouped
// into at most 20 levels of equal concentration (later concentrations are
// skipped), per level δ = (c − f(R̄))²/c² with the mean response R̄, the
// largest δ dropped (of equal ones the later level's) and the rest summed.
// Levels of concentration 0 have no relative deviation and stay out. 0 for a
// type without calibration function.
double CalibrationTerm(const HostCalibration& calibration);

struct CalibrationRange {
    double Min = 0;  // %, over all points; both 0 without points
    double Max = 0;
};
CalibrationRange RangeOf(const HostCalibration& calibration);

// Points less the coefficients of the calibration function; none for a type without one.
std::optional<int> DegreesOfFreedom(const HostCalibration& calibration);

}  // namespace korvel::engines
