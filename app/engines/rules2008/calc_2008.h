// The GOST 31371.7-2008 composition and the GOST 31369-2008 properties per
// chromatogram. Each takes a calculation record prepared by its run driver
// (the chromatograms' composition records in the input stream) and leaves its
// whole result in the record's report stream; neither ever fails: every
// finding is a remark, a row flag or a warning bit. A null record or a record
// without a report stream is left alone.
#pragma once

#include "engines/frame/engine_context.h"
#include "korvel/calc_record.h"

namespace korvel::engines {

// One or two analyses of a sample: INFORM_REPORT_CALC, one
// INFORM_REPORT_GRADMIX_ONECOMP per component of the reference gas, one
// INFORM_REPORT_CALC_ONECOMP per component, the GOST 31369-2008 or -2021
// property pair (four pairs for passport types 1..3) and
// INFORM_REPORT_CALC_ZERO. Adds cf_NO_DATA, cf_RANGE, cf_NO_UNCERTAINTY and
// cf_DEVIATION to the program's CalcFlags; sets context.GroupMassConc.
// FireCalc and Mesur hold their entry values when it returns.
void CalcControlCalc(TYPE_DATA_ALL_DLL* data, const EngineContext& context);

// Any number of analyses of a gas, GOST 31369-2008 data only:
// INFORM_REPORT_CALC2, one INFORM_REPORT_CALC2_CHROM_ONE per chromatogram,
// one INFORM_REPORT_CALC2_ONECOMP per component, the property pair of the
// mean composition (values and repeatability) and INFORM_REPORT_CALC_ZERO.
// Sets no warning bits.
void CalcControlCalc2(TYPE_DATA_ALL_DLL* data, const EngineContext& context);

}  // namespace korvel::engines
