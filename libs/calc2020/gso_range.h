// Widening of the admissible range of a reference-gas molar fraction by the
// tolerance of its concentration class.
#pragma once

#include "korvel/norms_2020.h"
#include "method_build.h"

namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE {

// The GOST 31371.7-2020 classes: [*low, *high] widened in place for x.
inline void ExtendGsoRange2020C(double* low, double* high, double x) { norms2020::ExtendGsoRange2020(low, high, x); }

}  // namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE
