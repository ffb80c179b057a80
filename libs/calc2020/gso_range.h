// Widening of the admissible range of a reference-gas molar fraction by the
// tolerance of its concentration class.
#pragma once

#include "korvel/norms_2008.h"
#include "korvel/norms_2020.h"
#include "method_build.h"

namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE {

// The GOST 31371.7-2020 classes: [*low, *high] widened in place for x.
inline void ExtendGsoRange2020C(double* low, double* high, double x) { norms2020::ExtendGsoRange2020(low, high, x); }

#if !defined(KORVEL_METHOD_C)
// The methods A and B build also widens by the GOST 31371.7-2008 classes, as Tarnwick does.
inline void ExtendGsoRange2008Lib(double* low, double* high, double x) { norms2008::ExtendGsoRange2008Lib(x, low, high); }
#endif

}  // namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE
