// Reference temperatures of the GOST 31369-2008 properties and the columns of
// the component table that belong to them.
#include "reference_conditions_2008.h"

namespace korvel::gost31369_2008 {
namespace {

// The two arrays share the metering index Mesur, so a single bounds check covers both.
constexpr int kMeteringTemperatures = 3;
constexpr int kCombustionTemperatures = 4;
constexpr double kMeteringCelsius[kMeteringTemperatures] = {0, 15, 20};
constexpr double kAirCompressibility[kMeteringTemperatures] = {0.99941, 0.99958, 0.99963};

}  // namespace

// The index follows the metering order 0, 15 and 20 °C. Any other index gives none instead of a
// value.
std::optional<double> CompressionFactorAtMetering(const ComponentTable2008Row& row, int mesur)
{
    double z;  // a copy: no reference may bind to a packed member
    switch (mesur) {
    case 0: z = row.Z0; break;
    case 1: z = row.Z15; break;
    case 2: z = row.Z20; break;
    default: return std::nullopt;
    }
    return z;
}

// The constructor is private, so every instance comes from this check. The switches below can then
// treat the last index as their default.
std::optional<ReferenceConditions2008> ReferenceConditions2008::Of(const TYPE_DATA_ALL_DLL& data)
{
    if (data.Mesur >= kMeteringTemperatures || data.FireCalc >= kCombustionTemperatures) return std::nullopt;
    return ReferenceConditions2008(data.Mesur, data.FireCalc);
}

double ReferenceConditions2008::MeteringKelvin() const { return kMeteringCelsius[mesur_] + kZeroCelsius; }

double ReferenceConditions2008::AirCompressibility() const { return kAirCompressibility[mesur_]; }

// p / (R·T). At 20 °C with 101.325 kPa this is 101.325 / (293.15 × 8.31451) ≈ 0.04157 kmol/m³.
double ReferenceConditions2008::MolarDensity() const
{
    return kReferencePressure / (MeteringKelvin() * kMolarGasConstant);
}

// Of limits mesur_ to 0..2, so the default case is 20 °C.
double ReferenceConditions2008::SummationFactor(const ComponentTable2008Row& row) const
{
    switch (mesur_) {
    case 0: return row.SqrtB0;
    case 1: return row.SqrtB15;
    default: return row.SqrtB20;
    }
}

// Of limits fireCalc_ to 0..3, so the default case is 25 °C.
double ReferenceConditions2008::GrossCalorificValue(const ComponentTable2008Row& row) const
{
    switch (fireCalc_) {
    case 0: return row.Hs0;
    case 1: return row.Hs15;
    case 2: return row.Hs20;
    default: return row.Hs25;
    }
}

double ReferenceConditions2008::NetCalorificValue(const ComponentTable2008Row& row) const
{
    switch (fireCalc_) {
    case 0: return row.Hi0;
    case 1: return row.Hi15;
    case 2: return row.Hi20;
    default: return row.Hi25;
    }
}

}  // namespace korvel::gost31369_2008
