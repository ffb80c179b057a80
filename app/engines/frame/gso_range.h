// Widening of the measuring range of a reference-gas molar fraction by a
// percentage chosen by the fraction, as the engines use it:
// ExtendGsoRange2020(lo, hi, x) with the GOST 31371.7-2020 classes (the same
// rule as the libraries'), ExtendGsoRange2008(x, lo, hi) with the
// GOST 31371.7-2008 classes and x clamped to [0.001, 40] (the libraries'
// ExtendGsoRange2008Lib takes x as it is).
#pragma once

#include "korvel/norms_2008.h"
#include "korvel/norms_2020.h"

namespace korvel::engines {

using norms2008::ExtendGsoRange2008;
using norms2020::ExtendGsoRange2020;

}  // namespace korvel::engines
