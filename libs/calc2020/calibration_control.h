// Control of the chromatograph's calibration by GOST 31371.7-2020 on three
// chromatograms of one calibration gas: the report of the build (method C,
// or the older methods A/B layout) in the record's report stream and the
// warning bits ORed into other.GradFlags.
#pragma once

#include "korvel/calc_record.h"
#include "method_build.h"

namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE {

void CalcControlGrad2020(const TYPE_DATA_ALL_DLL& data, TYPE_OTHER_DLL& other);

}  // namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE
