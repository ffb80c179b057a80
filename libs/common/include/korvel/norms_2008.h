// The normative tables of GOST 31371.7-2008, shared by Tarnwick, by the
// GOST 31369-2008 property workers of the GOST 31371.7-2020 libraries and by
// the program's engines. A component's ComponentGroupCode g (1..18) selects
// row g - 1 of each per-group table. Molar fractions x are in %; every line
// a * x + b and every bound is an absolute value in % mol.
#pragma once

#include <array>
#include <cstddef>

#include "korvel/normative_row.h"

namespace korvel::norms2008 {

constexpr std::size_t kGroupCount2008 = 18;

// The row (0..17) of a component-table group code; -1 for none.
constexpr int NormativeRow2008(int code) { return NormativeRowOfCode(code, kGroupCount2008); }

struct NormRange {
    double Min;
    double Max;
};

// a * x + b.
struct NormLine {
    double A;
    double B;
    constexpr double operator()(double x) const { return A * x + B; }
};

struct ConvergenceRow {
    double Min;  // the measuring range of the group
    double Max;
    double A;  // r = A * x + B, the convergence (repeatability) limit
    double B;
};

// Admissible relative deviation, %, between the calibration gas and the
// sample for XLo <= x <= XHi; a value on a shared bound belongs to both rows.
struct DeviationRow {
    double XLo;
    double XHi;
    double DevLo;
    double DevHi;
};

namespace detail {

// One group as the standard prints it: the measuring range, the line of the
// admissible expanded uncertainty U and the line of the convergence limit r.
struct GroupNorms {
    NormRange Range;
    NormLine U;
    NormLine R;
};

inline constexpr std::array<GroupNorms, kGroupCount2008> kGroupNorms = {{
    {{40, 99.97}, {-0.0023, 0.29}, {-0.0012, 0.15}},         // 1 methane
    {{0.001, 15}, {0.04, 0.00026}, {0.02, 0.00008}},         // 2 ethane
    {{0.001, 6}, {0.06, 0.00024}, {0.03, 0.00008}},          // 3 propane
    {{0.001, 4}, {0.06, 0.00024}, {0.03, 0.00008}},          // 4 2-methylpropane
    {{0.001, 4}, {0.06, 0.00024}, {0.03, 0.00008}},          // 5 n-butane
    {{0.001, 2}, {0.06, 0.00024}, {0.03, 0.00008}},          // 6 2-methylbutane
    {{0.001, 2}, {0.06, 0.00024}, {0.03, 0.00008}},          // 7 n-pentane
    {{0.0005, 0.05}, {0.06, 0.00024}, {0.03, 0.00008}},      // 8 2,2-dimethylpropane
    {{0.001, 1}, {0.06, 0.00024}, {0.03, 0.00008}},          // 9 hexanes (C6+)
    {{0.001, 0.25}, {0.06, 0.00024}, {0.03, 0.00008}},       // 10 n-heptane (C7+)
    {{0.001, 0.05}, {0.08, 0.00022}, {0.04, 0.00008}},       // 11 n-octane (C8+)
    {{0.001, 0.05}, {0.08, 0.00022}, {0.04, 0.00008}},       // 12 benzene
    {{0.001, 0.05}, {0.08, 0.00022}, {0.04, 0.00008}},       // 13 toluene
    {{0.005, 10}, {0.06, 0.0012}, {0.03, 0.0004}},           // 14 carbon dioxide
    {{0.001, 0.5}, {0.06, 0.00024}, {0.03, 0.00008}},        // 15 helium
    {{0.001, 0.5}, {0.06, 0.00024}, {0.03, 0.00008}},        // 16 hydrogen
    {{0.005, 2}, {0.06, 0.0012}, {0.03, 0.0004}},            // 17 oxygen
    {{0.005, 15}, {0.04, 0.0013}, {0.02, 0.0004}},           // 18 nitrogen
}};

template <class Column, class Select>
constexpr std::array<Column, kGroupCount2008> PerGroup(Select select)
{
    std::array<Column, kGroupCount2008> column{};
    for (std::size_t g = 0; g < kGroupCount2008; ++g) column[g] = select(kGroupNorms[g]);
    return column;
}

}  // namespace detail

// Measuring range of each group.
inline constexpr std::array<NormRange, kGroupCount2008> MeasuringRange2008 =
    detail::PerGroup<NormRange>([](const detail::GroupNorms& g) { return g.Range; });

// U = a x + b, the admissible expanded uncertainty of the molar fraction.
inline constexpr std::array<NormLine, kGroupCount2008> UncertaintyLine2008 =
    detail::PerGroup<NormLine>([](const detail::GroupNorms& g) { return g.U; });

// Replaces the group-1 line for the methane of a composition with methane by difference.
inline constexpr NormLine MethaneUncertaintyLine2008{-0.0187, 1.88};

// The measuring range and the convergence limit line of each group.
inline constexpr std::array<ConvergenceRow, kGroupCount2008> ConvergenceTable2008 =
    detail::PerGroup<ConvergenceRow>([](const detail::GroupNorms& g) {
        return ConvergenceRow{g.Range.Min, g.Range.Max, g.R.A, g.R.B};
    });

// Replaces the group-1 convergence line for the methane of a composition with methane by difference.
inline constexpr NormLine MethaneConvergenceLine2008{-0.0093, 0.939};

inline constexpr std::array<DeviationRow, 5> DeviationTable2008 = {{
    {0.001, 0.1, -50, 100},
    {0.1, 1, -50, 50},
    {1, 10, -10, 10},
    {10, 50, -5, 5},
    {50, 100, -3, 3},
}};

// The admissible relative range, %, of the calibration coefficients of a
// group-g component (0..17) certified at c, % (c > 0), in the calibration gas:
// 0.8 sqrt(U%² - 2 r%²), with U and r of the group's lines at c taken
// relative to c. With the standard's lines the root's argument is positive.
double CalibrationRangeLimit2008(std::size_t g, double c);

// The admissible difference of two results, 1.4 sqrt(u² - 2 r²), from the
// admissible expanded uncertainty u and the convergence limit r at one molar
// fraction; false, and *limit untouched, when u² - 2 r² is not positive.
bool ConvergenceRangeLimit2008(double u, double r, double* limit);

// How many rows of DeviationTable2008 hold `mean` (bounds included) and are
// left by the relative deviation 100 (certified - mean) / mean, %; a mean on
// a bound shared by two rows is judged by both. A mean of 0 lies in no row.
int FailedDeviationBands2008(double mean, double certified);

// Widens the admissible range [*low, *high] of a reference-gas component's
// certified molar fraction x, % (its group's measuring range), by the
// tolerance of x's class: each bound moves by a percentage of itself, the low
// bound not below 0, the high one not above 100. x is taken as it is: above
// 40 and at 0.001 or below nothing widens.
void ExtendGsoRange2008Lib(double x, double* low, double* high);
// The program's engines widen the same way with x clamped to [0.001, 40]
// first: above 40 the 2 % class applies, at 0.001 or below (NaN included)
// nothing widens.
void ExtendGsoRange2008(double x, double* low, double* high);

}  // namespace korvel::norms2008
