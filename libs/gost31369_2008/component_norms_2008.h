// A component against the GOST 31371.7-2008 normative tables: its measuring
// range and the admissible expanded uncertainty of its molar fraction, which
// the property workers propagate into the properties (Appendix N).
#pragma once

#include "property_input_2008.h"

namespace korvel::gost31369_2008 {

// Whether x, % mol, lies in the measuring range of GOST 31371.7-2008 row g
// (0..17), bounds included.
bool WithinMeasuringRange2008(int g, double x);

// U = a x + b, % mol, of component i at x on row g: the row's line, or for
// the methane determined by difference (i = MethaneIndex) the line of methane
// by difference.
double AdmissibleUncertainty2008(const PropertyInput2008& input, int i, int g, double x);

}  // namespace korvel::gost31369_2008
