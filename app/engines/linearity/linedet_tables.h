// The normative data of the detector linearity control, per component group
// code of the method C component table (1..20): the molar fraction of each
// component in the five reference gas mixtures (lean to rich), the line of
// the mixtures' expanded uncertainty, and the bands of the admissible
// deviation of a certified value from the calibration line.
#pragma once

#include <array>
#include <optional>

#include "korvel/report_linedet_2020.h"

namespace korvel::engines {

constexpr int kLineDetGroupCodes = 20;

// % mol, per group code (row code − 1) and level.
inline constexpr std::array<std::array<double, kLineDetLevels>, kLineDetGroupCodes> LineDetLevels = {{
    {98, 90, 80, 70, 60},                 // methane
    {0.005, 0.05, 1, 5, 15},              // ethane
    {0.005, 0.025, 0.1, 1, 6},            // propane
    {0.005, 0.025, 0.1, 1, 4},            // 2-methylpropane
    {0.005, 0.025, 0.1, 1, 4},            // n-butane
    {0.005, 0.01, 0.015, 0.025, 0.05},    // 2-methylbutane
    {0.005, 0.015, 0.05, 0.5, 2},         // n-pentane
    {0.005, 0.015, 0.05, 0.5, 2},         // 2,2-dimethylpropane
    {0.005, 0.01, 0.05, 0.1, 1},          // n-hexane
    {0.005, 0.01, 0.05, 0.1, 1.5},        // C6+
    {0.005, 0.01, 0.025, 0.05, 0.25},     // C7+
    {0.005, 0.01, 0.015, 0.025, 0.05},    // C8+
    {0.005, 0.01, 0.015, 0.025, 0.05},    // benzene
    {0.005, 0.01, 0.015, 0.025, 0.05},    // toluene
    {0.005, 0.025, 0.1, 1, 10},           // carbon dioxide
    {0.005, 0.01, 0.1, 0.25, 0.5},        // helium
    {0.005, 0.01, 0.1, 0.25, 0.5},        // hydrogen
    {0.005, 0.01, 0.025, 0.1, 2},         // oxygen
    {0.005, 0.025, 0.1, 1, 15},           // nitrogen
    {0.005, 0.01, 0.015, 0.03, 0.05},     // methanol
}};

// Expanded uncertainty of a mixture's certified value x: U = Slope·x + Intercept, % mol.
struct UncertaintyLine {
    double Slope;
    double Intercept;
};
inline constexpr std::array<UncertaintyLine, kLineDetGroupCodes> LineDetGsoUnc = {{
    {0.006, 0},      {0.04, 0.001},  {0.06, 0.001},  {0.06, 0.001},   {0.06, 0.001},
    {0.07, 0.0009},  {0.07, 0.0009}, {0.1, 0.0008},  {0.06, 0.001},   {0.15, 0.0007},
    {0.12, 0.0007},  {0.14, 0.0006}, {0.14, 0.0006}, {0.14, 0.0006},  {0.07, 0.003},
    {0.09, 0.0008},  {0.09, 0.0008}, {0.07, 0.002},  {0.04, 0.0025},  {0.12, 0.0007},
}};

// A band Lower < x <= Upper of the certified value with the relative limit
// v = Slope·x + Intercept, %.
struct DeviationBand {
    double Lower;
    double Upper;
    double Slope;
    double Intercept;
};
inline constexpr std::array<DeviationBand, 5> LineDetDevLimits = {{
    {0.005, 0.01, -1000, 20},
    {0.01, 0.1, -40, 10},
    {0.1, 1, -3, 6},
    {1, 15, -0.12, 3},
    {40, 99, -0.0063, 0.68},
}};

// The limit of the relative standard deviation of the responses at the
// certified value x of a component of group code `code` (1..20): a quarter of
// the mixture's relative expanded uncertainty, %.
constexpr double LineDetRsdLimit(int code, double x)
{
    const UncertaintyLine& line = LineDetGsoUnc[static_cast<std::size_t>(code - 1)];
    return 0.25 * (line.Slope * x + line.Intercept) * 100 / x;
}

// The limit of the relative deviation at the certified value x: twice the
// band's v; none outside every band (x <= 0.005, 15 < x <= 40, x > 99).
constexpr std::optional<double> LineDetDeviationLimit(double x)
{
    for (const DeviationBand& band : LineDetDevLimits)
        if (x > band.Lower && x <= band.Upper) return 2 * (band.Slope * x + band.Intercept);
    return std::nullopt;
}

}  // namespace korvel::engines
