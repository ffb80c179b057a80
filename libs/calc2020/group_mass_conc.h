// The mass concentrations of the hydrocarbon groups C3+, C3-C4, C5+ and C6+
// that the method C library reports for a sample passport.
#pragma once

#include "korvel/calc_record.h"
#include "korvel/hydrocarbon_groups.h"
#include "method_build.h"
#include "property_input_2008.h"

namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE {

static_assert(kMethod == Method::C, "only the method C build reports the hydrocarbon groups");

// The four group values of the last calculation, kg/m³. The library's
// calculations zero them before the property passes that report them, and
// both the GOST 31369-2021 pass and the GOST 31369-2008 worker add to them.
extern GroupMasses GroupMassConc;

// Adds the group masses of the composition x (molar fractions, %, of the
// components of the input records) to GroupMassConc, with the GOST 31369-2021
// rows of TYPE_OTHER_DLL.Library2021, and divides every value by the molar
// volume of the real gas at 20 °C and TYPE_OTHER_DLL.Pressure. A component
// without a table row counts nowhere.
void CalcGroupMassConc_2020C(const TYPE_DATA_ALL_DLL& data, const double* x, const TYPE_OTHER_DLL& other);

// The GOST 31369-2008 worker's share, only in a pass metered at 20 °C
// (Mesur 2): the group masses of conc with the 2008 rows of the input are
// added, then every value is multiplied by the molar density of the ideal gas
// and divided by the compression factor z (unless z is 0).
void AddGroupMassConc2008(const TYPE_DATA_ALL_DLL& data, const gost31369_2008::PropertyInput2008& input,
                          const double* conc, double z);

}  // namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE
