// The composition of a natural-gas sample by GOST 31371.7-2020 method C (the
// standard's method В) from one or two chromatograms: molar fractions with
// their expanded uncertainties, volume and mass fractions, the components
// left out below 0.005 %, and the physical properties by GOST 31369 at the
// reference conditions of the report and of the sample passport. Everything
// is written as text into the report stream of the calculation record.
#pragma once

#include <cstdint>

#include "korvel/calc_record.h"
#include "korvel/input_records.h"
#include "method_build.h"

namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE {

// record: the filled calculation record with its input and report streams;
// other: the run's settings, whose CalcFlags receive the warning bits; grad:
// the further calibration gases (may be null: two gases); passportType: 0 the
// ordinary report, 1..3 the passport passes (the second call, after the run
// completed the header of the first), 4 the customer report, 5 the passport
// block; any other value behaves as 0. A record without a report stream is
// left alone.
void CalcControlCalc_2020C(TYPE_DATA_ALL_DLL& record, TYPE_OTHER_DLL& other, const TYPE_OTHER_GRAD* grad,
                           std::uint8_t passportType);

}  // namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE
