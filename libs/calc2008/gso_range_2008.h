// The admissible molar-fraction range of a reference-gas component, widened
// by the tolerance of its concentration class (GOST 31371.7-2008 rules).
#pragma once

namespace korvel::calc2008 {

// x: the certified molar fraction, %; *low and *high: the measuring range of
// its group, %, widened in place by a percentage of each bound, kept within 0..100.
void ExtendGsoRange2008Lib(double x, double* low, double* high);

}  // namespace korvel::calc2008
