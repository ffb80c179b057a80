// The GOST 31369-2008 (ISO 6976:1995) properties of a composition and their
// texts in the value cells of INFORM_REPORT_PARAMETER_GAS.
#pragma once

#include "korvel/calc_record.h"
#include "property_column_2008.h"
#include "property_input_2008.h"

namespace korvel::gost31369_2008 {

// The properties of the composition conc[i] (molar fraction, % of component i)
// at the input's reference conditions, one per report row; a value that needs
// a zero divisor (M = 0, Z = 0, a zero relative density) is NaN.
PropertyColumn PropertyValues2008(const PropertyInput2008& input, const double* conc);

// Cell 0 of every row: M and Z always with `digits` (the library's
// significant-digits formatter), the others so too when digitNoGost is set,
// else fixed with GostDecimals(row) decimals.
void WriteValueCells(const PropertyColumn& values, bool digitNoGost, const CellFormatter& digits,
                     INFORM_REPORT_PARAMETER_GAS& param);
// The decimals of a value by the GOST rounding: 4 for the relative densities
// and densities, 2 for every calorific value and Wobbe index.
int GostDecimals(int row);

}  // namespace korvel::gost31369_2008
