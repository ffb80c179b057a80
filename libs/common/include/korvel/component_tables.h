// Rows of the two component tables: the GOST 31369-2008 table (ISO 6976:1995
// data, 62 rows of 156 bytes) kept by Tarnwick and the GOST 31369-2021 table
// (ISO 6976:2016 data, 66 rows of 145 bytes) kept by Tarnwick2020B. The
// libraries hand the program byte images of these rows, and the program hands
// its copies back to every calculation through the calculation record. Every
// field starts zero, so a row written with designated initializers names only
// the values it has.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#pragma pack(push, 1)

// One component of the GOST 31369-2008 table. Z is the compression factor and
// SqrtB the summation factor at 101.325 kPa and the metering temperature of the
// suffix; Hs / Hi the molar gross / net calorific value, kJ/mol, at the
// combustion temperature of the suffix (°C).
struct ComponentTable2008Row {
    char Name[25] = {};     // CP1251, zero-filled; matched case-insensitively
    char Formula[10] = {};  // display only; empty for air
    double MolarMass = 0;   // g/mol
    double Z0 = 0;
    double SqrtB0 = 0;
    double Hs0 = 0;
    double Hi0 = 0;
    double Z15 = 0;
    double SqrtB15 = 0;
    double Hs15 = 0;
    double Hi15 = 0;
    double Z20 = 0;
    double SqrtB20 = 0;
    double Hs20 = 0;
    double Hi20 = 0;
    double Hs25 = 0;
    double Hi25 = 0;
    // 1-based group of the GOST 31371.7-2008 normative tables; 0 = not measured.
    std::uint8_t ComponentGroupCode = 0;
};
static_assert(sizeof(ComponentTable2008Row) == 156);
static_assert(offsetof(ComponentTable2008Row, Formula) == 25);
static_assert(offsetof(ComponentTable2008Row, MolarMass) == 35);
static_assert(offsetof(ComponentTable2008Row, Z0) == 43);
static_assert(offsetof(ComponentTable2008Row, Hi0) == 67);
static_assert(offsetof(ComponentTable2008Row, Z15) == 75);
static_assert(offsetof(ComponentTable2008Row, Z20) == 107);
static_assert(offsetof(ComponentTable2008Row, Hs25) == 139);
static_assert(offsetof(ComponentTable2008Row, Hi25) == 147);
static_assert(offsetof(ComponentTable2008Row, ComponentGroupCode) == 155);

// One component of the GOST 31369-2021 table. S is the summation factor at the
// metering temperature of the suffix (1555 = 15.55 °C), Hs the molar gross
// calorific value, kJ/mol, at the combustion temperature of the suffix.
struct ComponentTable2021Row {
    char Name[25] = {};     // CP1251, zero-filled; matched case-insensitively
    char Formula[10] = {};  // shown in the reference-data grid; empty for air
    double MolarMass = 0;   // g/mol
    double S0 = 0;
    double Hs0 = 0;
    double S15 = 0;
    double Hs15 = 0;
    double S1555 = 0;
    double Hs1555 = 0;
    double S20 = 0;
    double Hs20 = 0;
    double S25 = 0;  // always 0: there is no metering reference at 25 °C
    double Hs25 = 0;
    // Group code (1..18, 0 none); the program's per-method copies replace it
    // by the component's place in the method's list.
    std::uint8_t ComponentGroupCode = 0;
    std::uint8_t AtomsC = 0;
    std::uint8_t AtomsH = 0;
    std::uint8_t AtomsN = 0;
    std::uint8_t AtomsO = 0;
    std::uint8_t AtomsS = 0;
    double UncS = 0;   // standard uncertainty of the summation factor
    double UncHs = 0;  // standard uncertainty of the molar gross calorific value, kJ/mol
};
static_assert(sizeof(ComponentTable2021Row) == 145);
static_assert(offsetof(ComponentTable2021Row, MolarMass) == 35);
static_assert(offsetof(ComponentTable2021Row, S0) == 43);
static_assert(offsetof(ComponentTable2021Row, S15) == 59);
static_assert(offsetof(ComponentTable2021Row, S1555) == 75);
static_assert(offsetof(ComponentTable2021Row, S20) == 91);
static_assert(offsetof(ComponentTable2021Row, S25) == 107);
static_assert(offsetof(ComponentTable2021Row, Hs25) == 115);
static_assert(offsetof(ComponentTable2021Row, ComponentGroupCode) == 123);
static_assert(offsetof(ComponentTable2021Row, AtomsC) == 124);
static_assert(offsetof(ComponentTable2021Row, AtomsS) == 128);
static_assert(offsetof(ComponentTable2021Row, UncS) == 129);
static_assert(offsetof(ComponentTable2021Row, UncHs) == 137);

#pragma pack(pop)

namespace korvel {

constexpr int kComponentTable2008Rows = 62;
constexpr int kComponentTable2021Rows = 66;
constexpr std::size_t kComponentTable2008Bytes = kComponentTable2008Rows * sizeof(ComponentTable2008Row);
constexpr std::size_t kComponentTable2021Bytes = kComponentTable2021Rows * sizeof(ComponentTable2021Row);
static_assert(kComponentTable2008Bytes == 9672);
static_assert(kComponentTable2021Bytes == 9570);

// The summation factor s of a GOST 31369-2021 row at the metering temperature
// index Mesur (0..3: 0, 15, 15.55, 20 °C); none for another index.
inline std::optional<double> SummationFactorAtMetering(const ComponentTable2021Row& row, int mesur)
{
    double s;  // a copy: no reference may bind to a packed member
    switch (mesur) {
    case 0: s = row.S0; break;
    case 1: s = row.S15; break;
    case 2: s = row.S1555; break;
    case 3: s = row.S20; break;
    default: return std::nullopt;
    }
    return s;
}

}  // namespace korvel
