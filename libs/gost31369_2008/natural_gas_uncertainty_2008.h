// The expanded uncertainty of the properties of a natural gas with methane by
// difference by the formulas of Appendix M of the report (cell 3 of
// INFORM_REPORT_PARAMETER_GAS): straight lines in the property itself, each
// valid over a range of it.
#pragma once

#include "property_column_2008.h"

namespace korvel::gost31369_2008 {

// The molar and volumetric gross and net calorific values and the densities
// (ideal and real rows alike) from the ideal-gas values; `meteringKelvin` sets
// the ranges of the volumetric values. A property outside its ranges is NaN.
PropertyColumn NaturalGasUncertainty2008(const PropertyColumn& values, double meteringKelvin);

}  // namespace korvel::gost31369_2008
