// The calibration control and the trueness control by GOST 31371.7-2020,
// methods A (А) and B (Б). Each takes a calculation record prepared by its
// run driver and leaves its whole result in the record's report stream: the
// header at position 0, then the rows. They never fail: every finding is a
// remark, a row flag or, for the calibration control, a warning bit ORed into
// other->GradFlags. A null record or settings record, or a record without a
// report stream, is left alone.
#pragma once

#include <cstdint>

#include "korvel/calc_record.h"

namespace korvel::engines {

// Three analyses of the calibration gas (input stream: three
// TYPE_DATACHROM_COMP records, K in GradCoef, then the run's
// TYPE_DATACHROM_GRAD_2020 record): INFORM_REPORT_GRAD_2020 and one
// INFORM_REPORT_GRAD_2020_ONECOMP per component but methane by difference.
// The relative range of the three K against 0.8·U%, U of the method at the
// certified molar fraction; the gas within the reference-gas range of the
// method (widened for a type 0 gas). Adds gf_NO_NORM_DATA, gf_METHOD_MISMATCH
// and gf_GSO_CONC to other->GradFlags.
void CalcControlGrad_2020A(TYPE_DATA_ALL_DLL* data, TYPE_OTHER_DLL* other);
void CalcControlGrad_2020B(TYPE_DATA_ALL_DLL* data, TYPE_OTHER_DLL* other);

// One or two analyses of the control gas (input stream: TYPE_DATACHROM_COMP
// records): INFORM_REPORT_ACCURACY_2020 and one INFORM_REPORT_ACCURACY_ONECOMP
// per chromatographic component, by the accuracy control the method C library
// shares (calc_shared/accuracy_2020.h) with the method's rules.
// gradMetrologyFailed: the instrument's last calibration control found the
// calibration gas's metrology failing (a remark only). Sets no warning bits.
void CalcControlAccuracy_2020A(TYPE_DATA_ALL_DLL* data, TYPE_OTHER_DLL* other, std::uint8_t gradMetrologyFailed);
void CalcControlAccuracy_2020B(TYPE_DATA_ALL_DLL* data, TYPE_OTHER_DLL* other, std::uint8_t gradMetrologyFailed);

}  // namespace korvel::engines
