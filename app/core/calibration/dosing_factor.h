// The correction of a measured value for the dosing conditions of its
// chromatogram: dividing by the factor brings it to 101.325 kPa and 20 °C.
#pragma once

#include "core/program/program.h"

namespace korvel::core {

// The factor of chromatogram `i` of the run (Program::DosingPressure and
// DosingTemperature), by the pressure and temperature options of the common
// settings: P·293.15/((T + 273.15)·101.325), P/101.325, 293.15/(T + 273.15)
// or 1. An on-line chromatograph, an index outside the run and a factor that
// is not a finite positive number give 1.
double CalcDosingFactor(const Program& program, int i);

}  // namespace korvel::core
