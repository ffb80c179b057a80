// The mass concentrations of the hydrocarbon groups C3+, C3-C4, C5+ and C6+
// that the method C library reports for a sample passport.
#pragma once

#include "korvel/calc_record.h"
#include "korvel/hydrocarbon_groups.h"
#include "method_build.h"

namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE {

static_assert(kMethod == Method::C, "only the method C build reports the hydrocarbon groups");

// The four group values of the last calculation, kg/m³. The library's
// calculations zero them before the property passes that report them, and
// both the GOST 31369-2021 pass and the GOST 31369-2008 worker add to them.
extern GroupMasses GroupMassConc;

// Adds the group masses of the composition x (molar fractions, %, of the
// components of the input records) to GroupMassConc, with the GOST 31369-2021
// rows of TYPE_OTHER_DLL.Library2021, and divides every value by the molar
// volume of the real gas at 20 °C and TYPE_OTHER_DLL.Pressure (the program's
// rule: a pressure not above 0 or not finite gives no values). A component
// without a table row counts nowhere.
void CalcGroupMassConc_2020C(const TYPE_DATA_ALL_DLL& data, const double* x, const TYPE_OTHER_DLL& other);

}  // namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE
