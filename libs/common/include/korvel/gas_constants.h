// Constants of the gas property calculations shared by the libraries: the
// reference pressure of both editions of GOST 31369 and the molar gas
// constant of GOST 31369-2021 (ISO 6976:2016).
#pragma once

namespace korvel {

constexpr double kReferencePressure = 101.325;  // kPa
constexpr double kGasConstant2016 = 8.3144621;  // J/(mol K)

}  // namespace korvel
