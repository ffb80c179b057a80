// The normative data of GOST 31371.7-2020 shared by the program's engines and
// the three GOST 31371.7-2020 libraries: per method the measuring range of
// each component with the line of its expanded uncertainty, the requirements
// on the certified uncertainty of reference gas mixtures, the admissible ratio
// of calibration gas to sample, and the widening of a reference-gas range.
//
// Every table is indexed by the normative row k = ComponentGroupCode - 1 of
// the method's component table (the component's place in the method's list).
// Molar fractions and uncertainties are in % mol, uncertainties absolute.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace korvel::norms2020 {

// A normative row: the molar fractions [Min, Max] to which it applies and the
// line U = A·x + B of an expanded uncertainty at molar fraction x.
struct NormRow {
    double Min;
    double Max;
    double A;
    double B;

    constexpr double U(double x) const { return A * x + B; }
};

// Measuring ranges and expanded uncertainty of the molar fraction, method A (А).
inline constexpr std::array<NormRow, 19> NormTable2020A = {{
    {40, 99.97, -0.0023, 0.29},     // 0 methane
    {0.001, 15, 0.04, 0.00026},     // 1 ethane
    {0.001, 6, 0.06, 0.00024},      // 2 propane
    {0.001, 4, 0.06, 0.00024},      // 3 2-methylpropane
    {0.001, 4, 0.06, 0.00024},      // 4 n-butane
    {0.001, 2, 0.06, 0.00024},      // 5 2-methylbutane
    {0.001, 2, 0.06, 0.00024},      // 6 n-pentane
    {0.001, 0.05, 0.06, 0.00024},   // 7 2,2-dimethylpropane
    {0.001, 1, 0.06, 0.00024},      // 8 n-hexane
    {0.001, 0.25, 0.06, 0.00024},   // 9 C7+
    {0.001, 0.05, 0.08, 0.00022},   // 10 C8+
    {0.001, 0.05, 0.08, 0.00022},   // 11 benzene
    {0.001, 0.05, 0.08, 0.00022},   // 12 toluene
    {0.005, 10, 0.06, 0.0012},      // 13 carbon dioxide
    {0.001, 0.5, 0.06, 0.00024},    // 14 helium
    {0.001, 0.5, 0.06, 0.00024},    // 15 hydrogen
    {0.005, 2, 0.06, 0.0012},       // 16 oxygen
    {0.005, 15, 0.04, 0.0013},      // 17 nitrogen
    {0.001, 0.05, 0.08, 0.00022},   // 18 methanol
}};

// Method B (Б).
inline constexpr std::array<NormRow, 15> NormTable2020B = {{
    {40, 99.97, -0.0023, 0.29},     // 0 methane
    {0.005, 15, 0.04, 0.0013},      // 1 ethane
    {0.005, 6, 0.06, 0.0012},       // 2 propane
    {0.005, 4, 0.06, 0.0012},       // 3 2-methylpropane
    {0.005, 4, 0.06, 0.0012},       // 4 n-butane
    {0.005, 2, 0.06, 0.0012},       // 5 2-methylbutane
    {0.005, 2, 0.06, 0.0012},       // 6 n-pentane
    {0.005, 0.05, 0.06, 0.0012},    // 7 2,2-dimethylpropane
    {0.005, 1.5, 0.1, 0.001},       // 8 C6+
    {0.005, 10, 0.06, 0.0012},      // 9 carbon dioxide
    {0.005, 0.5, 0.06, 0.0012},     // 10 helium
    {0.005, 0.5, 0.06, 0.0012},     // 11 hydrogen
    {0.005, 2, 0.06, 0.0012},       // 12 oxygen
    {0.005, 15, 0.04, 0.0013},      // 13 nitrogen
    {0.005, 0.05, 0.06, 0.0012},    // 14 methanol
}};

// Method C (В).
inline constexpr std::array<NormRow, 20> NormTable2020C = {{
    {40, 99.97, 0.006, 0},          // 0 methane
    {0.005, 15, 0.04, 0.001},       // 1 ethane
    {0.005, 6, 0.06, 0.001},        // 2 propane
    {0.005, 4, 0.06, 0.001},        // 3 2-methylpropane
    {0.005, 4, 0.06, 0.001},        // 4 n-butane
    {0.005, 2, 0.07, 0.0009},       // 5 2-methylbutane
    {0.005, 2, 0.07, 0.0009},       // 6 n-pentane
    {0.005, 0.05, 0.1, 0.0008},     // 7 2,2-dimethylpropane
    {0.005, 1, 0.06, 0.001},        // 8 n-hexane
    {0.005, 1.5, 0.15, 0.0007},     // 9 C6+
    {0.005, 0.25, 0.12, 0.0007},    // 10 C7+
    {0.005, 0.05, 0.14, 0.0006},    // 11 C8+
    {0.005, 0.05, 0.14, 0.0006},    // 12 benzene
    {0.005, 0.05, 0.14, 0.0006},    // 13 toluene
    {0.005, 10, 0.07, 0.003},       // 14 carbon dioxide
    {0.005, 0.5, 0.09, 0.0008},     // 15 helium
    {0.005, 0.5, 0.09, 0.0008},     // 16 hydrogen
    {0.005, 2, 0.07, 0.002},        // 17 oxygen
    {0.005, 15, 0.04, 0.0025},      // 18 nitrogen
    {0.005, 0.05, 0.12, 0.0007},    // 19 methanol
}};

// The caption of the remark on components without normative data of method
// A, B or C (UTF-8).
inline constexpr std::string_view kNoDataCaptionA = "Нет данных в ГОСТ 31371.7-2020 метод А для компонентов: ";
inline constexpr std::string_view kNoDataCaptionB = "Нет данных в ГОСТ 31371.7-2020 метод Б для компонентов: ";
inline constexpr std::string_view kNoDataCaptionC = "Нет данных в ГОСТ 31371.7-2020 метод В для компонентов: ";

// Method C: at or below 0.025 % mol, carbon dioxide (row 14), oxygen (17)
// and nitrogen (18) take uncertainty lines of their own; every other row, and
// these above 0.025 %, the line of the table. k is a row of NormTable2020C.
constexpr NormRow MethodCUncertaintyLine(std::size_t k, double x)
{
    constexpr double kLowLineLimit = 0.025;
    constexpr std::size_t kCarbonDioxide = 14, kOxygen = 17, kNitrogen = 18;
    NormRow line = NormTable2020C[k];
    if (x <= kLowLineLimit) {
        if (k == kCarbonDioxide) line.A = 0.18, line.B = 0.0005;
        if (k == kOxygen || k == kNitrogen) line.A = 0.11, line.B = 0.0009;
    }
    return line;
}

// The method A row of the same component for each method B row ("C6+" takes
// the row of n-hexane).
inline constexpr std::array<int, NormTable2020B.size()> MethodBRowInMethodA = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 13, 14, 15, 16, 17, 18};

// Method B's fallback below its measuring range: where method A's range of
// the same component starts lower, the interval [A's Min, B's Min) with
// method A's uncertainty line; none where it does not.
constexpr std::optional<NormRow> MethodBFallback(std::size_t k)
{
    const NormRow& b = NormTable2020B[k];
    const NormRow& a = NormTable2020A[MethodBRowInMethodA[k]];
    if (!(a.Min < b.Min)) return std::nullopt;
    return NormRow{a.Min, b.Min, a.A, a.B};
}

// Reference gas mixtures: for each component the range [Min, Max] of its
// certified molar fraction x and the largest admissible certified expanded
// uncertainty U = A·x + B. The gas file's type (TYPE_OTHER_DLL.GsoType 0 or 1)
// selects the table; method C uses the type 0 table of method A, its rows
// folded by GsoRowOfMethodCRow.
inline constexpr std::array<NormRow, 19> GsoRequirementsA0 = {{
    {40, 99.97, -0.0012, 0.15},     // 0 methane
    {0.001, 15, 0.02, 0.00008},     // 1 ethane
    {0.001, 6, 0.03, 0.00008},      // 2 propane
    {0.001, 4, 0.03, 0.00008},      // 3 2-methylpropane
    {0.001, 4, 0.03, 0.00008},      // 4 n-butane
    {0.001, 2, 0.03, 0.00008},      // 5 2-methylbutane
    {0.001, 2, 0.03, 0.00008},      // 6 n-pentane
    {0.001, 0.05, 0.03, 0.00008},   // 7 2,2-dimethylpropane
    {0.001, 1, 0.03, 0.00008},      // 8 n-hexane
    {0.001, 0.25, 0.03, 0.00008},   // 9 C7+
    {0.001, 0.05, 0.04, 0.00008},   // 10 C8+
    {0.001, 0.05, 0.04, 0.00008},   // 11 benzene
    {0.001, 0.05, 0.04, 0.00008},   // 12 toluene
    {0.005, 10, 0.03, 0.0004},      // 13 carbon dioxide
    {0.001, 0.5, 0.03, 0.00008},    // 14 helium
    {0.001, 0.5, 0.03, 0.00008},    // 15 hydrogen
    {0.005, 2, 0.03, 0.0004},       // 16 oxygen
    {0.005, 15, 0.02, 0.0004},      // 17 nitrogen
    {0.001, 0.05, 0.04, 0.00008},   // 18 methanol
}};

// The row of methane in the requirement tables, the first of method A's components.
inline constexpr int kMethaneRow = 0;

namespace detail {

constexpr int kDimethylpropaneRow = 7;
constexpr int kC6PlusRowB = 8;

// A type 1 gas: its own methane line and a lower bound of 0.0005 for 2,2-dimethylpropane.
template <std::size_t N>
constexpr std::array<NormRow, N> GasType1(std::array<NormRow, N> rows)
{
    rows[kMethaneRow] = {40, 99.97, -0.0093, 0.939};
    rows[kDimethylpropaneRow].Min = 0.0005;
    return rows;
}

constexpr std::array<NormRow, NormTable2020B.size()> MethodBRows(const std::array<NormRow, 19>& methodA)
{
    std::array<NormRow, NormTable2020B.size()> rows{};
    for (std::size_t k = 0; k < rows.size(); ++k) rows[k] = methodA[MethodBRowInMethodA[k]];
    return rows;
}

constexpr std::array<NormRow, NormTable2020B.size()> MethodBGasType1()
{
    std::array<NormRow, NormTable2020B.size()> rows = GasType1(MethodBRows(GsoRequirementsA0));
    rows[kC6PlusRowB] = {0.005, 1.5, 0.05, 0.0005};
    return rows;
}

}  // namespace detail

inline constexpr std::array<NormRow, 19> GsoRequirementsA1 = detail::GasType1(GsoRequirementsA0);
inline constexpr std::array<NormRow, 15> GsoRequirementsB0 = detail::MethodBRows(GsoRequirementsA0);
inline constexpr std::array<NormRow, 15> GsoRequirementsB1 = detail::MethodBGasType1();

// The same tables by method and gas type: GsoNormTable2020A[GsoType].
inline constexpr std::array<std::span<const NormRow>, 2> GsoNormTable2020A = {GsoRequirementsA0, GsoRequirementsA1};
inline constexpr std::array<std::span<const NormRow>, 2> GsoNormTable2020B = {GsoRequirementsB0, GsoRequirementsB1};

// The reference-gas row of method C's normative row k: a calibration gas has
// no "C6+" row, so n-hexane (8) and "C6+" (9) share row 8 and the rows above
// move down by one.
constexpr int GsoRowOfMethodCRow(int k) { return k >= 9 ? k - 1 : k; }

// The largest admissible certified expanded uncertainty of methane at x in a
// calibration gas of method C; none outside [45, 50] and [95, 99].
std::optional<double> MethaneCalibrationGasNorm(double x);

// Admissible ratio of calibration gas to sample, [FactorLow, FactorHigh], for
// a sample molar fraction in [XLow, XHigh].
struct RatioRow {
    double XLow;
    double XHigh;
    double FactorLow;
    double FactorHigh;
};

inline constexpr std::array<RatioRow, 6> DeviationTable2020AB = {{
    {0.001, 0.01, 0.5, 3},
    {0.01, 1, 0.5, 2},
    {1, 15, 0.5, 1.5},
    {40, 75, 0.8, 1.2},
    {75, 90, 0.9, 1.1},
    {90, 100, 0.95, 1.05},
}};

// Widens the range [*low, *high] of a reference-gas molar fraction x by the
// tolerance of x's class (x taken within [0.001, 99.9]): each bound moves by
// a percentage of itself, the low bound not below 0, the high one not above 100.
void ExtendGsoRange2020(double* low, double* high, double x);

}  // namespace korvel::norms2020
