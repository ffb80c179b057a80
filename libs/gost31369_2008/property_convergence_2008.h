// The convergence of the properties (cell 1 of INFORM_REPORT_PARAMETER_GAS)
// from the convergence of the components' molar fractions.
#pragma once

#include <vector>

#include "property_column_2008.h"
#include "property_input_2008.h"

namespace korvel::gost31369_2008 {

// What a component's property is compared with: methane's when methane is
// determined by difference (else the mixture's), or always the mixture's.
enum class ConvergenceReference { MethaneByDifference, Mixture };

// Every row but the compression factor: the convergence of M, Hs and Hi
// propagated from the components' convergence (convergence[i], as a
// fraction), the others derived from them.
PropertyColumn ConvergenceColumn2008(const PropertyInput2008& input, const std::vector<double>& convergence,
                                     const PropertyColumn& values,
                                     ConvergenceReference reference = ConvergenceReference::MethaneByDifference);

}  // namespace korvel::gost31369_2008
