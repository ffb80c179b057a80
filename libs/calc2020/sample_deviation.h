// The allowed relative deviation between a calibration gas and the sample.
#pragma once

#include "method_build.h"

namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE {

// The allowed relative deviation, %, at a molar fraction x, % mol; 0 where
// GOST 31371.7-2020 gives none (below 0.0025, (15, 40] and above 100).
double SampleDeviationLimit(double x);

}  // namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE
