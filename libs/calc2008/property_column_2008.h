// One figure per row of INFORM_REPORT_PARAMETER_GAS (a value, a convergence
// or an uncertainty of every property) and its writing into one cell of the
// rows. A figure that is not computed, or cannot be (a zero divisor), is NaN
// and leaves its cell at " -": no text ever shows NaN or infinity.
#pragma once

#include <array>

#include "korvel/property_records_2008.h"

namespace korvel::calc2008 {

using PropertyColumn = std::array<double, parameter_gas::RowCount>;
using PropertyCell = char (INFORM_REPORT_PARAMETER_GAS_ONEPARAM::*)[15];

// A column of NaN: nothing to write.
PropertyColumn EmptyColumn();
// a / b; NaN when b is 0.
double Ratio(double a, double b);

// Every cell of every row " -", every flag 0.
void FillWithPlaceholders(INFORM_REPORT_PARAMETER_GAS& param);
// The finite figures of a column into one cell of their rows, with
// FloatToStrUncertaintyLib.
void WriteUncertaintyCells(INFORM_REPORT_PARAMETER_GAS& param, PropertyCell cell, const PropertyColumn& figures);

// The spread of the four Wobbe indices from that of the volumetric calorific
// values and the relative densities already in `spread`:
// u(W) = W sqrt((u(Hv) / Hv)² + (u(d) / (2 d))²), ideal with ideal, real with real.
void AddWobbeSpread(PropertyColumn& spread, const PropertyColumn& values);

}  // namespace korvel::calc2008
