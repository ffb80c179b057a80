// core/calibration/: calibration statistics, dosing factors, the reference
// gas lists, "firstgradgas.dat" and the write-back of calibrations into the
// host's method files.
//
// Writing a calibration back into the host's method file, so that the host's
// next analyses use it: the optimal regression of the GOST 31371.1-2-2008
// mode, the primary calibration of GOST 31371.7-2020 method C, and the
// calibration a calibration control of methods A and B has confirmed. Each
// operation replaces the points of the components it finds, sets their
// coefficients, writes the whole method back in place and reports in the
// journal and, interactively, in a box. Nothing that is not a finite number
// is ever written: a component that would get one keeps its old calibration
// and is named in an error box.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/hostfiles/method_file.h"
#include "core/program/program.h"
#include "korvel/calc_record.h"
#include "korvel/input_records.h"

namespace korvel::core {

// The optimal regression: the points of every TYPE_DATACHROM_OPTGRAD_12
// record of d's input stream, the model code and coefficients c0..c3 of
// record 0. True when the method was written.
bool WriteRegressionToMethod(const Program& program, MethodFile& method, const TYPE_DATA_ALL_DLL& d);

// The primary calibration of the TYPE_DATACHROM_FIRSTGRAD_2020 record at the
// start of d's input stream. `grad` carries the failed-metrology byte;
// `gradCharFlags` are the per-gas flags of the primary calibration. True
// when the method was written.
bool WriteFirstGradToMethod(const Program& program, MethodFile& method, const TYPE_DATA_ALL_DLL& d,
                            const TYPE_OTHER_DLL& other, const TYPE_OTHER_GRAD& grad,
                            const std::array<bool, 4>& gradCharFlags);

// The calibration of a calibration control (TYPE_DATACHROM_GRAD_2020 after
// the three chromatogram records of d's input stream), the gas metrology
// byte and the calibration gas file `gsoFilePath`. 1 written, 0 not (the
// error text in program.ErrorText).
int WriteGradToMethod(Program& program, MethodFile& method, const TYPE_DATA_ALL_DLL& d, const TYPE_OTHER_DLL& other,
                      std::uint8_t gasMetrologyFailed, const std::string& gsoFilePath);

}  // namespace korvel::core
