// The statistics of a component's calibration points in the host's method
// file: the relative residual standard deviation and the correlation
// coefficient over the points of the component, as many as its entry counts.
#pragma once

#include <span>

#include "core/calibration/calibration_statistics.h"
#include "core/hostfiles/method_file.h"

namespace korvel::core {

// RelResidualSD over the points of component `component` of the method held
// by `method` (opened and rewound): x[i], r[i] are the caller's values for
// point i. 0 when the component cannot be selected.
double CalcRelResidualSD(MethodFile& method, std::span<const double> x, std::span<const double> r,
                         const CalibrationLine& line, int model, int component);

// CalibrationCorrelation over the same points, leaving out those whose
// exclusion flag is set in the method file.
double CalcCalibrationCorrelation(MethodFile& method, std::span<const double> x, std::span<const double> r,
                                  const CalibrationLine& line, int model, int component);

}  // namespace korvel::core
