// The mass concentrations of the hydrocarbon groups C3+, C3-C4, C5+ and C6+
// that a sample passport reports: which component group codes count in which
// group, the summing of a component's mass into its groups, and the molar
// volume of the real gas at 20 °C that turns the summed masses into kg/m³.
#pragma once

#include <array>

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

// Molar volume of the real gas at 20 °C and absolute pressure p (kPa),
// m³/kmol, from the summation sum S = Σ x_i·s_i (x_i as fractions):
// Z = 1 - (p / 101.325)·S², V = Z·8.3144621·293.15 / p.
inline double RealGasMolarVolume20(double pressure, double summation)
{
    const double z = 1 - pressure / 101.325 * summation * summation;
    return z * 8.3144621 * 293.15 / pressure;
}

}  // namespace korvel
