// The dosing correction factor.
#include "core/calibration/dosing_factor.h"

#include <cmath>

namespace korvel::core {
namespace {

constexpr double kStandardTemperature = 293.15;  // K, 20 °C
constexpr double kCelsiusZero = 273.15;
constexpr double kStandardPressure = 101.325;    // kPa
// Multiplying a pressure in kPa by this gives P/101.325.
constexpr double kPerStandardPressure = 0.009869232667160128;  // 1/101.325

}  // namespace

double CalcDosingFactor(const Program& program, int i)
{
    if (i < 0 || i >= kMaxRunChromatograms) return 1;
    // No correction is made without the instrument or the common settings, or for an instrument
    // with ChromStream set.
    if (program.CurInstrument == nullptr || program.CurCommon == nullptr || program.CurInstrument->ChromStream)
        return 1;
    const double pressure = program.DosingPressure[static_cast<std::size_t>(i)];
    const double temperature = program.DosingTemperature[static_cast<std::size_t>(i)];
    const bool byPressure = program.CurCommon->Press != 0;
    const bool byTemperature = program.CurCommon->Temp != 0;

    double factor = 1;
    // For P = 100 kPa and T = 25 °C: 100·293.15/(298.15·101.325) ≈ 0.970.
    if (byPressure && byTemperature)
        factor = pressure * kStandardTemperature / ((temperature + kCelsiusZero) * kStandardPressure);
    else if (byPressure)
        factor = pressure * kPerStandardPressure;
    else if (byTemperature)
        factor = kStandardTemperature / (temperature + kCelsiusZero);
    // NaN, infinities, zero and negative factors all fall back to 1; T = −273.15 °C, for instance,
    // divides by zero.
    return std::isfinite(factor) && factor > 0 ? factor : 1;
}

}  // namespace korvel::core
