// The mass concentrations of the hydrocarbon groups C3+, C3-C4, C5+ and C6+
// that a sample passport reports: which component group codes count in which
// group, the summing of a component's mass into its groups, and the scaling
// of the summed masses into kg/m³ at 20 °C by the GOST 31371.7-2008 rule (the
// ideal molar density and the compressibility factor) or the
// GOST 31371.7-2020 rule (the molar volume of the real gas at the pressure).
#pragma once

#include <array>
#include <optional>

#include "korvel/calc_record.h"

#include "korvel/gas_constants.h"

namespace korvel {

enum HydrocarbonGroup { C3Plus, C3C4, C5Plus, C6Plus, kHydrocarbonGroupCount };

// The four group values, kg/m³ once scaled, indexed by HydrocarbonGroup.
using GroupMasses = std::array<double, kHydrocarbonGroupCount>;

// The group codes First..Last (ComponentGroupCode of the component's table row).
struct GroupCodeSpan {
    int First;
    int Last;

    constexpr bool Holds(int code) const { return code >= First && code <= Last; }
};
using GroupCodeLists = std::array<GroupCodeSpan, kHydrocarbonGroupCount>;

// The lists for the GOST 31371.7-2008 groups and the method A codes; the
// method C library uses them with its own codes.
inline constexpr GroupCodeLists GroupCodes2008 = {{{3, 13}, {3, 5}, {6, 13}, {9, 13}}};
// The lists for the method B codes.
inline constexpr GroupCodeLists GroupCodesMethodB = {{{3, 9}, {3, 5}, {6, 9}, {9, 9}}};

// Adds `mass` (molar fraction, %, times molar mass, times 0.01) to every group
// whose list holds `code`.
inline void AddGroupMass(GroupMasses& masses, const GroupCodeLists& lists, int code, double mass)
{
    for (int group = 0; group < kHydrocarbonGroupCount; ++group)
        if (lists[group].Holds(code)) masses[group] += mass;
}

// Adds the group masses of the composition conc (molar fractions, %, one per
// component of the first input record) with the GOST 31369-2021 rows of
// TYPE_OTHER_DLL.Library2021, and returns the summation sum at 20 °C,
// S = Σ conc·0.01·s. A component without a table row counts nowhere; a record
// without input adds nothing and gives no sum.
std::optional<double> AddGroupMasses2021(GroupMasses& masses, const GroupCodeLists& lists,
                                         const TYPE_DATA_ALL_DLL& data, const TYPE_OTHER_DLL& other,
                                         const double* conc);

// Compressibility factor of the real gas at 20 °C and absolute pressure p
// (kPa) from the summation sum S = Σ x_i·s_i (x_i as fractions):
// Z = 1 - (p / p0)·S².
inline double RealGasCompressibility20(double pressure, double summation)
{
    return 1 - pressure / kReferencePressure * summation * summation;
}

// Molar volume, m³/kmol, of a real gas of compressibility z at 20 °C and p:
// V = Z·R·293.15 / p, with the constants of ISO 6976:2016.
inline double MolarVolume20(double z, double pressure) { return z * kGasConstant2016 * 293.15 / pressure; }

// Molar volume of the real gas at 20 °C and p from S.
inline double RealGasMolarVolume20(double pressure, double summation)
{
    return MolarVolume20(RealGasCompressibility20(pressure, summation), pressure);
}

// The GOST 31371.7-2020 group masses: adds those of the composition conc (as
// AddGroupMasses2021) and divides all four values by the molar volume of the
// real gas at 20 °C and TYPE_OTHER_DLL.Pressure. The pressure is a setting
// the program keeps positive, but a state file is not range-checked on load:
// one not above 0 or not finite, or one so high that the compressibility is
// not above 0, gives no group value at all (all four NaN, shown as " -"),
// never the sums unscaled as if they were scaled, nor negative masses.
void AddGroupMasses2020(GroupMasses& masses, const GroupCodeLists& lists, const TYPE_DATA_ALL_DLL& data,
                        const TYPE_OTHER_DLL& other, const double* conc);

// 101.325 / (8.31451·293.15): the molar density of the ideal gas at
// 101.325 kPa and 20 °C, kmol/m³.
inline constexpr double kIdealMolarDensity20 = 0.041570960010311304;

// The GOST 31371.7-2008 scaling with the compressibility factor z: every
// value times the ideal molar density at 20 °C, divided by z; z = 0 leaves
// the sums as they are.
inline void ScaleGroupMasses2008(GroupMasses& masses, double z)
{
    if (z == 0) return;
    for (double& mass : masses) mass = mass * kIdealMolarDensity20 / z;
}

}  // namespace korvel
