// The reference conditions of a call (metering and combustion temperature)
// and, per component of the composition, the data of its ComponentTable2021
// row at those conditions together with its molar fraction.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "composition.h"
#include "korvel/calc_record.h"
#include "korvel/component_tables.h"
#include "korvel/gas_constants.h"

namespace korvel::props31369 {

struct ReferenceConditions {
    double meteringCelsius;
    double airCompressibility;  // Z of air at the metering temperature and 101.325 kPa
    double waterVaporisation;   // molar enthalpy of vaporisation of water at the combustion temperature, kJ/mol
    std::uint8_t mesur;         // metering temperature index: the table's column of s
    double (*grossCalorific)(const ComponentTable2021Row&);   // Hs at the combustion temperature
};

// Mesur 0..3 (0, 15, 15.55, 20 °C) and FireCalc 0..4 (0, 15, 15.55, 20, 25 °C);
// none for any other index.
std::optional<ReferenceConditions> ConditionsFor(std::uint8_t mesur, std::uint8_t fireCalc);

// Atomic masses' standard uncertainties, g/mol, in the order C, H, N, O, S.
constexpr std::array<double, 5> kAtomicMassUnc = {0.0004, 0.000035, 0.0001, 0.00015, 0.0025};

struct ComponentData {
    double x;                 // molar fraction
    double u;                 // its standard uncertainty
    double molarMass;         // g/mol
    double summationFactor;   // s
    double grossCalorific;    // Hs, kJ/mol
    double netCalorific;      // Hs - L * h / 2, kJ/mol
    double hydrogenAtoms;     // h
    std::array<double, 5> atoms;  // C, H, N, O, S
    double uncSummation;      // standard uncertainty of s
    double uncGross;          // standard uncertainty of Hs, kJ/mol
    bool nobleGas;            // helium, neon or argon as named by the caller
};

// One entry per component, from the table at Other.Library2021 through
// DataAll.LibraryIndex; none when the table is missing or an index lies
// outside its rows.
std::optional<std::vector<ComponentData>> ComponentsOf(const Composition& composition,
                                                       const TYPE_DATA_ALL_DLL& dataAll,
                                                       const TYPE_OTHER_DLL& other,
                                                       const ReferenceConditions& conditions);

// Standard uncertainty of the component's molar mass from its atomic masses.
double MolarMassUnc(const ComponentData& component);

}  // namespace korvel::props31369
