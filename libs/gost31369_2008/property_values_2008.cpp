// Molar mass, compression factor, calorific values, densities and Wobbe
// indices of a gas by GOST 31369-2008, ideal and real.
#include "property_values_2008.h"

#include <cmath>

#include "korvel/number_text.h"

namespace korvel::gost31369_2008 {
namespace {

using namespace parameter_gas;

// These apply only to rows outside GostDecimals' density cases.
constexpr int kCalorificDecimals = 2;
constexpr int kDensityDecimals = 4;

}  // namespace

int GostDecimals(int row)
{
    switch (row) {
    case RelDensity:
    case Density:
    case RelDensityReal:
    case DensityReal: return kDensityDecimals;
    default: return kCalorificDecimals;
    }
}

// One pass sums the molar-fraction-weighted M, summation factor, Hs and Hi. Every other row is
// derived from these sums.
PropertyColumn PropertyValues2008(const PropertyInput2008& input, const double* conc)
{
    const ReferenceConditions2008& conditions = input.Conditions;
    double molarMass = 0;
    double summation = 0;
    double gross = 0;
    double net = 0;
    for (int i = 0; i < input.CompCount; ++i) {
        // conc is a percentage, so 95 becomes 0.95.
        const double x = conc[i] / 100;
        const ComponentTable2008Row& row = *input.Rows[i];
        molarMass += x * row.MolarMass;
        summation += x * conditions.SummationFactor(row);
        gross += x * conditions.GrossCalorificValue(row);
        net += x * conditions.NetCalorificValue(row);
    }
    // Z = 1 − (Σ x_i s_i)². For example, a sum of 0.045 gives 1 − 0.002025 = 0.997975.
    const double z = 1 - summation * summation;
    const double molarDensity = conditions.MolarDensity();

    PropertyColumn v = EmptyColumn();
    v[MolarMass] = molarMass;
    v[Compressibility] = z;
    v[HsMolar] = v[HsMolarReal] = gross;
    v[HiMolar] = v[HiMolarReal] = net;
    // Without a molar mass (nothing in the composition) the mass values are 0.
    v[HsMass] = v[HsMassReal] = molarMass != 0 ? gross / molarMass : 0;
    v[HiMass] = v[HiMassReal] = molarMass != 0 ? net / molarMass : 0;
    // Molar values times the molar density give ideal volumetric values.
    v[HsVol] = gross * molarDensity;
    v[HiVol] = net * molarDensity;
    v[RelDensity] = molarMass / kAirMolarMass;
    v[Density] = molarMass * molarDensity;
    // The real volumetric values and densities are the ideal ones divided by the mixture's Z.
    v[HsVolReal] = Ratio(v[HsVol], z);
    v[HiVolReal] = Ratio(v[HiVol], z);
    // The real relative density also multiplies by air's Z, because it is a ratio of two real
    // densities.
    v[RelDensityReal] = Ratio(v[RelDensity] * conditions.AirCompressibility(), z);
    v[DensityReal] = Ratio(v[Density], z);
    // The Wobbe index is the volumetric calorific value over the square root of the relative
    // density.
    v[WobbeHs] = Ratio(v[HsVol], std::sqrt(v[RelDensity]));
    v[WobbeHi] = Ratio(v[HiVol], std::sqrt(v[RelDensity]));
    v[WobbeHsReal] = Ratio(v[HsVolReal], std::sqrt(v[RelDensityReal]));
    v[WobbeHiReal] = Ratio(v[HiVolReal], std::sqrt(v[RelDensityReal]));
    return v;
}

// A non-finite value writes nothing, and its cell keeps its earlier text.
void WriteValueCells(const PropertyColumn& values, bool digitNoGost, const CellFormatter& digits,
                     INFORM_REPORT_PARAMETER_GAS& param)
{
    for (int row = 0; row < RowCount; ++row) {
        if (!std::isfinite(values[row])) continue;
        char* cell = param.Row[row].Value;
        // M and Z never take the GOST fixed decimals.
        if (row == MolarMass || row == Compressibility || digitNoGost)
            digits(values[row], cell);
        else
            CopyCellText(cell, Fixed(values[row], GostDecimals(row)));
    }
}

}  // namespace korvel::gost31369_2008
