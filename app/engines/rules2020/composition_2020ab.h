// The composition of a natural-gas sample by GOST 31371.7-2020 method A (А)
// and method B (Б) from one or two chromatograms: molar fractions with their
// expanded uncertainties, the checks of the measuring ranges, of the
// calibration gas against the sample and of the agreement of the two
// chromatograms, volume and mass fractions, the components left out below
// 0.005 %, and the physical properties by GOST 31369-2021 at the run's
// reference conditions and those of the sample passport. The report of the
// 2020 composition is written into the record's report stream.
#pragma once

#include <cstdint>

#include "engines/frame/engine_context.h"
#include "korvel/calc_record.h"

namespace korvel::engines {

// data: the prepared calculation record (the composition records in its
// input stream, the first calibration gas); other: the settings record,
// whose CalcFlags receive the warning bits; gradMetrologyFailed: non-zero
// when the calibration gases did not meet the standard's metrology. The
// passport type is context.Passport: a run of passport types 1..3 calls the
// engine first with 0, completes the header, then again with the type; the
// group mass concentrations of those types go to context.GroupMassConc.
// A null record or settings record, or a record without a report stream, is
// left alone.
void CalcControlCalc_2020A(TYPE_DATA_ALL_DLL* data, TYPE_OTHER_DLL* other, std::uint8_t gradMetrologyFailed,
                           const EngineContext& context);
void CalcControlCalc_2020B(TYPE_DATA_ALL_DLL* data, TYPE_OTHER_DLL* other, std::uint8_t gradMetrologyFailed,
                           const EngineContext& context);

}  // namespace korvel::engines
