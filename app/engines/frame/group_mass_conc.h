// The mass concentrations of the hydrocarbon groups C3+, C3-C4, C5+ and C6+
// at 20 °C that the composition engines report for a sample passport, added
// to the program's GroupMassConc (kg/m³). The engines zero it before their
// property passes; each call adds the composition's group masses to what it
// holds and then scales all four values.
#pragma once

#include "engines/frame/engine_context.h"
#include "korvel/calc_record.h"

namespace korvel::engines {

// GOST 31371.7-2008 composition with the GOST 31369-2021 data: the
// GOST 31371.7-2008 lists, the summation factors at 20 °C of the run's 2021
// rows, and the scaling to 101.325 kPa: × 0.041570960010311304 / Z with
// Z = 1 - S² (Z = 0 leaves the sums). conc: molar fractions, %, one per
// component of the input records.
void CalcGroupMassConc_2008(const TYPE_DATA_ALL_DLL& data, const double* conc, const EngineContext& context);

// GOST 31371.7-2020 methods A and B: the lists of the method (rules 2 or 3;
// any other rules add and scale nothing), scaled by the molar volume of the
// real gas at 20 °C and the settings' pressure. A molar volume of 0 leaves
// the sums unscaled; a pressure not above 0 or not finite gives no values
// (NaN, shown as " -").
void CalcGroupMassConc_2020(const TYPE_DATA_ALL_DLL& data, const double* conc, const EngineContext& context);

}  // namespace korvel::engines
