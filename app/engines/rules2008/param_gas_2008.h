// The physical properties of a gas by GOST 31369-2008 with their
// repeatability, the uncertainty propagated from the composition
// (Appendix N) and the admissible uncertainty of a natural gas (Appendix M),
// as the GOST 31371.7-2008 composition (mode 0) and the properties per
// chromatogram (mode 1) report them.
#pragma once

#include <cstdint>

#include "engines/frame/engine_context.h"
#include "korvel/calc_record.h"
#include "korvel/property_records_2008.h"

namespace korvel::engines {

// The modes of CalcParamGas_2008: which columns it fills and into which
// report header it writes its remarks.
enum ParamGasMode : std::uint8_t {
    kCompositionProperties = 0,    // every column; remarks into INFORM_REPORT_CALC when a component is named
    kChromatogramProperties = 1,   // values and repeatability; remarks into INFORM_REPORT_CALC2 always
};

// Fills both records for the composition conc (molar fractions, %, one per
// component of the input records) at the record's reference temperatures;
// spread: each component's spread between the chromatograms, as a fraction.
// A pass metered at 20 °C adds the hydrocarbon groups to GroupMassConc. A
// record the properties cannot be read from (no input, a reference
// temperature or a table row out of range) leaves every cell " -" and the
// header untouched.
void CalcParamGas_2008(TYPE_DATA_ALL_DLL& data, std::uint8_t mode, INFORM_REPORT_PARAMETER_GAS& param,
                       INFORM_REPORT_PARAMETER_GAS_KCAL& kcal, const double* conc, const double* spread,
                       const EngineContext& context);

}  // namespace korvel::engines
