// Sensitivity of a mixture property to the molar fractions of its
// components: a component moves the property by (P_i - P_ref) per unit of its
// molar fraction, where P_ref is the mixture's own value with methane by
// analysis and methane's value with methane by difference (the methane then
// takes up every change of the others).
#pragma once

#include <vector>

#include "korvel/component_tables.h"
#include "property_input_2008.h"

namespace korvel::calc2008 {

// A property of one component, from its table row at the input's conditions.
using ComponentProperty = double (*)(const PropertyInput2008& input, const ComponentTable2008Row& row);

double MolarMassOf(const PropertyInput2008& input, const ComponentTable2008Row& row);
double GrossCalorificOf(const PropertyInput2008& input, const ComponentTable2008Row& row);
double NetCalorificOf(const PropertyInput2008& input, const ComponentTable2008Row& row);

// P_ref: methane's value with methane by difference, else `mixtureValue`.
double SensitivityReference(const PropertyInput2008& input, ComponentProperty property, double mixtureValue);

// sqrt(sum over i of ((P_i - P_ref) u_i)²) with u_i = spread[i].
double PropagatedSpread(const PropertyInput2008& input, ComponentProperty property, double reference,
                        const std::vector<double>& spread);

}  // namespace korvel::calc2008
