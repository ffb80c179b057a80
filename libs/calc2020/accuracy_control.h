// Control of the accuracy (trueness) of measurements by GOST 31371.7-2020:
// the mean measured molar fractions of a control gas against its certified
// ones, within the expanded uncertainty of the method. The report of the
// build (method C, or the older methods A/B layout) goes into the record's
// report stream; no warning bit is set.
#pragma once

#include "korvel/calc_record.h"
#include "method_build.h"

namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE {

// gradMetrologyFailed: the calibration gases behind the current calibration
// did not meet the standard (method C only; the methods A/B build passes false).
void CalcControlAccuracy2020(const TYPE_DATA_ALL_DLL& data, const TYPE_OTHER_DLL& other, bool gradMetrologyFailed);

}  // namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE
