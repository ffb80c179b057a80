// The GOST 31369-2008 (ISO 6976:1995) properties of a composition and their
// texts in the value cells of INFORM_REPORT_PARAMETER_GAS.
#pragma once

#include "korvel/calc_record.h"
#include "property_column_2008.h"
#include "property_input_2008.h"

namespace korvel::calc2008 {

// The properties of the composition conc[i] (molar fraction, % of component i)
// at the input's reference conditions, one per report row; a value that needs
// a zero divisor (M = 0, Z = 0, a zero relative density) is NaN.
PropertyColumn PropertyValues2008(const PropertyInput2008& input, const double* conc);

// Cell 0 of every row: M and Z always with FloatToStrDigitsLib, the others so
// too when DigitNoGost is set, else with 2 decimals (calorific values, Wobbe
// indices) or 4 (relative densities, densities).
void WriteValueCells(const TYPE_DATA_ALL_DLL& data, const PropertyColumn& values, INFORM_REPORT_PARAMETER_GAS& param);

}  // namespace korvel::calc2008
