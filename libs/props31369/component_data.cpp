// Reference conditions and per-component data of GOST 31369-2021 (ISO 6976:2016).
#include "component_data.h"

#include <cmath>

namespace korvel::props31369 {
namespace {

using Row = ComponentTable2021Row;

// Air's Z travels with the metering temperature, so one Mesur picks both.
struct Metering {
    double celsius;
    double airCompressibility;
};

// The enthalpy of vaporisation of water at a combustion temperature, paired with the Hs column of
// that temperature.
struct Combustion {
    double waterVaporisation;
    double (*grossCalorific)(const Row&);
};

// By the metering temperature index, as the table's summation factor columns.
constexpr Metering kMetering[] = {{0, 0.999419}, {15, 0.999595}, {15.55, 0.999601}, {20, 0.999645}};

// Indexed by FireCalc in the order 0, 15, 15.55, 20 and 25 °C. Its five entries and kMetering's
// four set the bounds in ConditionsFor.
constexpr Combustion kCombustion[] = {
    {45.064, [](const Row& row) { return row.Hs0; }},
    {44.431, [](const Row& row) { return row.Hs15; }},
    {44.408, [](const Row& row) { return row.Hs1555; }},
    {44.222, [](const Row& row) { return row.Hs20; }},
    {44.013, [](const Row& row) { return row.Hs25; }},
};

// The component index is compared with the caller's helium, neon and argon indices. Those are
// component positions, not table rows.
bool IsNobleGas(int index, const TYPE_OTHER_DLL& other)
{
    return index == other.HeliumIndex || index == other.NeonIndex || index == other.ArgonIndex;
}

}  // namespace

// An index at or past its array's size gives none, so the tables above are never read out of
// range.
std::optional<ReferenceConditions> ConditionsFor(std::uint8_t mesur, std::uint8_t fireCalc)
{
    if (mesur >= std::size(kMetering) || fireCalc >= std::size(kCombustion)) return std::nullopt;
    const Metering& metering = kMetering[mesur];
    const Combustion& combustion = kCombustion[fireCalc];
    return ReferenceConditions{metering.celsius, metering.airCompressibility, combustion.waterVaporisation, mesur,
                               combustion.grossCalorific};
}

// Component i takes table row LibraryIndex[i] and its own conc and unc entries. The result keeps
// the composition's order.
std::optional<std::vector<ComponentData>> ComponentsOf(const Composition& composition,
                                                       const TYPE_DATA_ALL_DLL& dataAll,
                                                       const TYPE_OTHER_DLL& other,
                                                       const ReferenceConditions& conditions)
{
    if (other.Library2021 == nullptr) return std::nullopt;
    std::vector<ComponentData> components;
    components.reserve(composition.conc.size());
    for (int i = 0; i < composition.Count(); ++i) {
        const int rowIndex = dataAll.LibraryIndex[i];
        // One bad index refuses the whole composition instead of skipping that component.
        if (rowIndex < 0 || rowIndex >= kComponentTable2021Rows) return std::nullopt;
        const Row& row = other.Library2021[rowIndex];
        const double hydrogen = row.AtomsH;
        const double gross = conditions.grossCalorific(row);
        // The net value removes the condensation of h/2 moles of water. For example, with L =
        // 44.013 and h = 4, Hi = Hs − 88.026 kJ/mol.
        components.push_back({
            .x = composition.conc[i],
            .u = composition.unc[i],
            .molarMass = row.MolarMass,
            // ConditionsFor admits only the metering indices of the table's columns.
            .summationFactor = SummationFactorAtMetering(row, conditions.mesur).value_or(0),
            .grossCalorific = gross,
            .netCalorific = gross - conditions.waterVaporisation * hydrogen / 2,
            .hydrogenAtoms = hydrogen,
            .atoms = {double(row.AtomsC), hydrogen, double(row.AtomsN), double(row.AtomsO), double(row.AtomsS)},
            .uncSummation = row.UncS,
            .uncGross = row.UncHs,
            .nobleGas = IsNobleGas(i, other),
        });
    }
    return components;
}

// The atom counts times the atomic mass uncertainties are added in quadrature. For methane,
// sqrt(0.0004² + (4 × 0.000035)²) ≈ 0.000424 g/mol.
double MolarMassUnc(const ComponentData& component)
{
    double variance = 0;
    for (std::size_t k = 0; k < kAtomicMassUnc.size(); ++k) {
        const double term = component.atoms[k] * kAtomicMassUnc[k];
        variance += term * term;
    }
    return std::sqrt(variance);
}

}  // namespace korvel::props31369
