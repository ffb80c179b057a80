// Primary calibration by GOST 31371.7-2020 method C: two to four calibration
// gas mixtures of five chromatograms each; the admissible molar fractions,
// the repeatability of each mixture, the calibration characteristic and the
// deviation of each mixture from it, written as INFORM_REPORT_FIRSTGRAD_2020
// and its rows into the record's report stream.
#pragma once

#include "korvel/calc_record.h"
#include "method_build.h"

namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE {

// gradCharFlags (four entries, may be null): entry g is set where carbon
// dioxide, oxygen or nitrogen took the characteristic x = b·y + a on account
// of mixture g; never cleared. Returns 1.
int CalcControlFirstGrad2020(const TYPE_DATA_ALL_DLL& data, const TYPE_OTHER_DLL& other, bool* gradCharFlags);

}  // namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE
