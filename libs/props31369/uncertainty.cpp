// Correlations of the composition and of the component molar masses, and the
// variances of the property values built from them.
#include "uncertainty.h"

#include <cmath>
#include <limits>

namespace korvel::props31369 {
namespace {

// Squared relative standard uncertainties of the gas constant and of the molar
// mass of air, the squared standard uncertainty of Z of air at 101.325 kPa,
// and the standard uncertainty of the enthalpy of vaporisation of water, kJ/mol.
constexpr double kGasConstantRelVar = 8.136810669646079e-13;     // (0.0000075 / 8.3144621)^2
constexpr double kAirMolarMassRelVar = 3.4445856097659535e-11;  // (0.00017 / 28.96546)^2
constexpr double kAirCompressibilityVar = 2.25e-10;              // 0.000015^2
constexpr double kWaterVaporisationUnc = 0.004;

CorrelationMatrix MolarMassCorrelation(const std::vector<ComponentData>& components)
{
    const int n = static_cast<int>(components.size());
    std::vector<double> unc(components.size());
    for (int i = 0; i < n; ++i) unc[i] = MolarMassUnc(components[i]);
    CorrelationMatrix r(n);
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            double covariance = 0;
            for (std::size_t k = 0; k < kAtomicMassUnc.size(); ++k)
                covariance += components[i].atoms[k] * components[j].atoms[k] * kAtomicMassUnc[k] * kAtomicMassUnc[k];
            const double product = unc[i] * unc[j];
            // Noble gases have no atoms of the five elements; a row without
            // atoms (air) leaves 0/0, taken as uncorrelated.
            const bool uncorrelated = components[i].nobleGas || components[j].nobleGas || product == 0;
            r.Set(i, j, uncorrelated ? 0 : covariance / product);
        }
    }
    return r;
}

// Normalised fractions x = y / sum(y) of independently measured y with standard
// uncertainties v: cov(x_i, x_j) = (-x_i v_j^2 - x_j v_i^2 + x_i x_j sum(v^2)) / sum(y)^2.
void NormalisationCorrelation(CorrelationMatrix& r, const std::vector<ComponentData>& components,
                              const Composition& composition)
{
    const int n = r.Size();
    double sum = 0, variance = 0;
    for (int k = 0; k < n; ++k) {
        sum += composition.concRaw[k];
        variance += composition.uncRaw[k] * composition.uncRaw[k];
    }
    if (sum == 0) return;
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            const double xi = components[i].x, xj = components[j].x;
            const double vi2 = composition.uncRaw[i] * composition.uncRaw[i];
            const double vj2 = composition.uncRaw[j] * composition.uncRaw[j];
            const double covariance = (-xi * vj2 - xj * vi2 + xi * xj * variance) / (sum * sum);
            const double product = components[i].u * components[j].u;
            r.Set(i, j, product != 0 ? covariance / product : 0);
        }
    }
}

// Methane by difference: each other fraction correlates with methane as -u_i / u_methane.
void MethaneDifferenceCorrelation(CorrelationMatrix& r, const std::vector<ComponentData>& components, int methane)
{
    if (methane < 0 || methane >= r.Size() || components[methane].u == 0) return;
    for (int i = 0; i < r.Size(); ++i)
        if (i != methane) r.Set(i, methane, -components[i].u / components[methane].u);
}

// Sums over the components that the variances are built from.
class VarianceTerms {
public:
    VarianceTerms(const std::vector<ComponentData>& components, const Correlations& correlations)
        : components_(components), correlations_(correlations)
    {
        double hydrogen = 0;
        for (const ComponentData& c : components) {
            summationData_ += c.x * c.x * c.uncSummation * c.uncSummation;
            calorificData_ += c.x * c.x * c.uncGross * c.uncGross;
            hydrogen += c.x * c.hydrogenAtoms / 2;
        }
        water_ = hydrogen * hydrogen * kWaterVaporisationUnc * kWaterVaporisationUnc;
        const int n = static_cast<int>(components.size());
        std::vector<double> weighted(components.size());
        for (int i = 0; i < n; ++i) weighted[i] = components[i].x * MolarMassUnc(components[i]);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) molarMassData_ += weighted[i] * correlations.molarMass(i, j) * weighted[j];
    }

    // Composition term: sum over i, j of c_i u_i r_ij c_j u_j for the
    // sensitivity c_i of each component.
    template <class Sensitivity>
    double Composition(Sensitivity sensitivity) const
    {
        const int n = static_cast<int>(components_.size());
        std::vector<double> weighted(components_.size());
        for (int i = 0; i < n; ++i) weighted[i] = sensitivity(components_[i]) * components_[i].u;
        double sum = 0;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) sum += weighted[i] * correlations_.composition(i, j) * weighted[j];
        return sum;
    }

    double MolarMassData() const { return molarMassData_; }      // G
    double SummationData() const { return summationData_; }      // A_S
    double CalorificData() const { return calorificData_; }      // A_H
    double Water() const { return water_; }                      // B, (kJ/mol)^2

private:
    const std::vector<ComponentData>& components_;
    const Correlations& correlations_;
    double molarMassData_ = 0;
    double summationData_ = 0;
    double calorificData_ = 0;
    double water_ = 0;
};

// A quantity proportional to H^heat * M^mass * Z^compressibility * R^gasConstant
// * (reference air)^-air, H the gross or net molar calorific value and the
// reference air being the molar mass and Z of air that a relative density divides by.
struct PowerLaw {
    int slot;
    double heat;
    bool net;
    double mass;
    double compressibility;
    double gasConstant;
    double air;
};

constexpr PowerLaw kPowerLaws[] = {
    {kSlotMassGross, 1, false, -1, 0, 0, 0},
    {kSlotMassNet, 1, true, -1, 0, 0, 0},
    {kSlotVolumeGross, 1, false, 0, 0, -1, 0},
    {kSlotVolumeNet, 1, true, 0, 0, -1, 0},
    {kSlotRelativeDensity, 0, false, 1, 0, 0, 1},
    {kSlotDensity, 0, false, 1, 0, -1, 0},
    {kSlotWobbeGross, 1, false, -0.5, 0, -1, -0.5},
    {kSlotWobbeNet, 1, true, -0.5, 0, -1, -0.5},
    {kSlotVolumeGrossReal, 1, false, 0, -1, -1, 0},
    {kSlotVolumeNetReal, 1, true, 0, -1, -1, 0},
    {kSlotRelativeDensityReal, 0, false, 1, -1, 0, 1},
    {kSlotDensityReal, 0, false, 1, -1, -1, 0},
    {kSlotWobbeGrossReal, 1, false, -0.5, -0.5, -1, -0.5},
    {kSlotWobbeNetReal, 1, true, -0.5, -0.5, -1, -0.5},
};

// exponent * numerator / denominator, and nothing at all for a zero exponent
// (so that a quantity that does not depend on H is not spoilt by H = 0).
double Weighted(double exponent, double numerator, double denominator)
{
    return exponent == 0 ? 0 : exponent * numerator / denominator;
}

// Relative variance of a power-law quantity: the composition term with the
// sensitivities d(ln P)/dx_i, then the data and constant terms. Z = 1 - b * S
// at the pressure, so d(ln Z)/dx_i = -2 s_i b / Z.
double RelativeVariance(const PowerLaw& law, const VarianceTerms& terms, const SlotValues& v,
                        const ReferenceConditions& conditions)
{
    const double heat = law.net ? v[kSlotMolarNet] : v[kSlotMolarGross];
    const double mass = v[kSlotMolarMass];
    const double z = v[kSlotCompressibility];
    const double b = v[kSlotSummationFactor];
    const double composition = terms.Composition([&](const ComponentData& c) {
        const double heatI = law.net ? c.netCalorific : c.grossCalorific;
        return Weighted(law.heat, heatI, heat) + Weighted(law.mass, c.molarMass, mass) +
               Weighted(law.compressibility, -2 * c.summationFactor * b, z);
    });
    const double heatData = terms.CalorificData() + (law.net ? terms.Water() : 0);
    const double airVar = kAirMolarMassRelVar + kAirCompressibilityVar / (conditions.airCompressibility *
                                                                          conditions.airCompressibility);
    return composition + Weighted(law.heat * law.heat, heatData, heat * heat) +
           Weighted(law.mass * law.mass, terms.MolarMassData(), mass * mass) +
           Weighted(law.compressibility * law.compressibility, 4 * b * b * terms.SummationData(), z * z) +
           law.gasConstant * law.gasConstant * kGasConstantRelVar + law.air * law.air * airVar;
}

double Expanded(double variance)
{
    if (std::isnan(variance)) return std::numeric_limits<double>::quiet_NaN();
    return variance > 0 ? 2 * std::sqrt(variance) : 0;
}

}  // namespace

CorrelationMatrix::CorrelationMatrix(int size) : size_(size), values_(static_cast<std::size_t>(size) * size, 0.0)
{
    for (int i = 0; i < size; ++i) values_[Index(i, i)] = 1;
}

void CorrelationMatrix::Set(int i, int j, double r)
{
    values_[Index(i, j)] = r;
    values_[Index(j, i)] = r;
}

Correlations BuildCorrelations(const std::vector<ComponentData>& components, const Composition& composition,
                               int methaneIndex)
{
    Correlations correlations{CorrelationMatrix(static_cast<int>(components.size())),
                              MolarMassCorrelation(components)};
    if (!composition.concRaw.empty()) {
        if (composition.methaneByAnalysis)
            NormalisationCorrelation(correlations.composition, components, composition);
        else
            MethaneDifferenceCorrelation(correlations.composition, components, methaneIndex);
    }
    return correlations;
}

SlotValues ExpandedUncertainties(const std::vector<ComponentData>& components, const Correlations& correlations,
                                 const SlotValues& values, const ReferenceConditions& conditions)
{
    const VarianceTerms terms(components, correlations);
    const double b = values[kSlotSummationFactor];
    const double summationVar =
        terms.Composition([](const ComponentData& c) { return c.summationFactor; }) + terms.SummationData();
    const double grossVar =
        terms.Composition([](const ComponentData& c) { return c.grossCalorific; }) + terms.CalorificData();
    const double netVar = terms.Composition([](const ComponentData& c) { return c.netCalorific; }) +
                          terms.CalorificData() + terms.Water();

    SlotValues u{};
    u[kSlotMolarMass] = Expanded(terms.Composition([](const ComponentData& c) { return c.molarMass; }) +
                                 terms.MolarMassData());
    // Slot 2 carries the uncertainty of the summation sum S alone.
    u[kSlotSummationFactor] = Expanded(summationVar);
    u[kSlotCompressibility] = Expanded(4 * b * b * summationVar);
    u[kSlotMolarGross] = u[kSlotMolarGrossReal] = Expanded(grossVar);
    u[kSlotMolarNet] = u[kSlotMolarNetReal] = Expanded(netVar);
    for (const PowerLaw& law : kPowerLaws) {
        const double value = values[law.slot];
        u[law.slot] = Expanded(value * value * RelativeVariance(law, terms, values, conditions));
    }
    u[kSlotMassGrossReal] = u[kSlotMassGross];
    u[kSlotMassNetReal] = u[kSlotMassNet];
    return u;
}

}  // namespace korvel::props31369
