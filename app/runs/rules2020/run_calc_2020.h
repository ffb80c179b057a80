// The composition run of the composition page under GOST 31371.7-2020
// (methods A, B and C): from one pair of analysis chromatograms (one on a
// stream chromatograph) to the molar composition with its uncertainties, the
// GOST 31369-2021 properties, the acceptability verdict, the result lists,
// the page's report (with the sample passports of the settings) and, after an
// automatic analysis, the report in the chromatograms and the archive values.
#pragma once

#include <cstdint>
#include <functional>

#include "korvel/calc_record.h"
#include "korvel/input_records.h"
#include "runs/frame/run_context.h"

namespace korvel::runs {

// The calculation of a 2020 composition: writes its report into the record's
// report stream and ORs its warnings into OtherData. `passport` is the
// passport type the calculation is to follow (methods A and B read it from
// the settings, which the run holds at the same value).
using Calculation2020 =
    std::function<void(RunContext&, TYPE_DATA_ALL_DLL&, TYPE_OTHER_GRAD&, std::uint8_t passport)>;

// The program's calculation: the engine of method A or B, or the method C
// library with the further calibration gases of `grad`.
void Calculate2020(RunContext& context, TYPE_DATA_ALL_DLL& record, TYPE_OTHER_GRAD& grad, std::uint8_t passport);

// Runs the calculation of the composition page for the program's TypeCalc
// (2 method A, 3 method B, 4 method C) on the page's stored selection, or on
// AutoChromFiles in automatic processing. Returns rr_FAILED (ErrorText says
// why), rr_NEGATIVE or rr_POSITIVE. Tests may pass a calculation of their own.
RunResult RunCalc_2020(RunContext& context, const Calculation2020& calculation = Calculate2020);

}  // namespace korvel::runs
