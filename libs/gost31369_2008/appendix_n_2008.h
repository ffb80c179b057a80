// The expanded uncertainty of the properties by Appendix N once the
// components' molar-fraction uncertainties are known: the calorific rows
// from one set, the molar mass and the densities from another. Which
// component brings which uncertainty is each worker's own rule.
#pragma once

#include <vector>

#include "property_column_2008.h"
#include "property_input_2008.h"

namespace korvel::gost31369_2008 {

// The gross and net molar calorific values, and the mass and volumetric rows
// after them, from u (each component's uncertainty as a fraction, 0 for none)
// over the composition conc, %.
void SetCalorificUncertainty(PropertyColumn& uncertainty, const PropertyInput2008& input, const PropertyColumn& values,
                             const std::vector<double>& u, const double* conc);

// The density rows from the uncertainty of the molar mass propagated from
// uMean (against methane's molar mass with methane by difference); returns
// that uncertainty, which the molar-mass row shows where the rules say so.
double SetMolarMassUncertainty(PropertyColumn& uncertainty, const PropertyInput2008& input,
                               const PropertyColumn& values, const std::vector<double>& uMean);

}  // namespace korvel::gost31369_2008
