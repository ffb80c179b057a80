// Sensitivity of a mixture property to the molar fractions of its
// components: a component moves the property by (P_i - P_ref) per unit of its
// molar fraction, where P_ref is the mixture's own value with methane by
// analysis and methane's value with methane by difference (the methane then
// takes up every change of the others).
#pragma once

#include <vector>

#include "korvel/component_tables.h"
#include "property_input_2008.h"

namespace korvel::gost31369_2008 {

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

// Relative uncertainty, %, of the calorific values of a component's table
// row: 0.1 for the table's methane and ethane (rows 0 and 1), 0.2 for propane
// (row 2), 0.3 for every other row.
double CalorificDataUncertainty(int tableRow);

// Expanded uncertainty of a molar calorific value (Appendix N): the
// sensitivity terms (P_i - P_ref)² u_i² and the data terms
// x_i² (e_i P_i / 100)² of every component that brings an uncertainty
// u_i ≠ 0 (u_i as a fraction, x_i = conc[i] / 100, e_i its data uncertainty).
double CalorificUncertainty(const PropertyInput2008& input, ComponentProperty property, double mixtureValue,
                            const std::vector<double>& u, const double* conc);

}  // namespace korvel::gost31369_2008
