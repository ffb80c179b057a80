// The group mass concentrations that a GOST 31369-2008 property pass adds for
// a sample passport (the hydrocarbon groups C3+, C3-C4, C5+ and C6+).
#pragma once

#include "korvel/calc_record.h"
#include "korvel/hydrocarbon_groups.h"
#include "property_input_2008.h"

namespace korvel::gost31369_2008 {

// Only in a pass metered at 20 °C (Mesur 2): the group masses of conc
// (molar fractions, %) with the 2008 rows of the input are added to `masses`
// by the GOST 31371.7-2008 lists, then every value is multiplied by the molar
// density of the ideal gas and divided by the compressibility factor z
// (unless z is 0).
void AddGroupMassConc2008(GroupMasses& masses, const TYPE_DATA_ALL_DLL& data, const PropertyInput2008& input,
                          const double* conc, double z);

}  // namespace korvel::gost31369_2008
