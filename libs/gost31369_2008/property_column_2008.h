// One figure per row of INFORM_REPORT_PARAMETER_GAS (a value, a convergence
// or an uncertainty of every property) and its writing into one cell of the
// rows. A figure that is not computed, or cannot be (a zero divisor), is NaN
// and leaves its cell at " -": no text ever shows NaN or infinity.
#pragma once

#include <array>
#include <functional>

#include "korvel/property_records_2008.h"

namespace korvel::gost31369_2008 {

using PropertyColumn = std::array<double, parameter_gas::RowCount>;
using PropertyCell = char (INFORM_REPORT_PARAMETER_GAS_ONEPARAM::*)[15];

// A column of NaN: nothing to write.
PropertyColumn EmptyColumn();
// a / b; NaN when b is 0.
double Ratio(double a, double b);

// Writes a figure as text into a 15-byte cell (each library has its own formatters).
using CellFormatter = std::function<void(double figure, char* cell)>;

// Every cell of every row " -", every flag and option byte 0.
void FillWithPlaceholders(INFORM_REPORT_PARAMETER_GAS& param);
void FillWithPlaceholders(INFORM_REPORT_PARAMETER_GAS_KCAL& param);
// The finite figures of a column into one cell of their rows.
void WriteUncertaintyCells(INFORM_REPORT_PARAMETER_GAS& param, PropertyCell cell, const PropertyColumn& figures,
                           const CellFormatter& format);

// The calorific rows of an uncertainty or convergence column from those of
// the molar gross and net values: `gross` into rows 2 and 12, `net` into 3
// and 13, and the same relative figure onto the mass and volumetric rows of
// each (ideal with ideal, real with real).
void SetCalorificSpread(PropertyColumn& spread, const PropertyColumn& values, double gross, double net);
// The density rows from the spread of the molar mass: rho = G u(M) into
// rows 9 and 19, and d u(rho) / rho into 8 (ideal) and 18 (real).
void SetDensitySpread(PropertyColumn& spread, const PropertyColumn& values, double molarMass, double molarDensity);

// The spread of the four Wobbe indices from that of the volumetric calorific
// values and the relative densities already in `spread`:
// u(W) = W sqrt((u(Hv) / Hv)² + (u(d) / (2 d))²), ideal with ideal, real with real.
void AddWobbeSpread(PropertyColumn& spread, const PropertyColumn& values);

}  // namespace korvel::gost31369_2008
