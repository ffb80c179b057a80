// The normative data of this build's method: its method constant, the
// measuring ranges and uncertainty lines of its normative rows, the
// requirements on its calibration gases and the admissible ratio of
// calibration gas to sample; for method C also the admissible molar fractions
// of the calibration gases and the norms of the primary calibration. The
// numbers of GOST 31371.7-2020 themselves are typed once, in korvel/norms_2020.h.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "korvel/norms_2020.h"
#include "method_build.h"

namespace korvel::calc2020 {

using norms2020::NormRow;

// The admissible certified molar fractions of a method C calibration gas
// component: the two intervals [A, B] and [C, D], % mol.
struct AdmissibleFractions {
    double A;
    double B;
    double C;
    double D;
};

// Method C, one per reference-gas row (norms2020::GsoRowOfMethodCRow).
inline constexpr std::array<AdmissibleFractions, 19> CalibrationGasFractionsC = {{
    {45, 50, 95, 99},               // 0 methane
    {6, 8, 12, 15},                 // 1 ethane
    {2.5, 3.5, 5, 6},               // 2 propane
    {2, 2.5, 3.5, 4},               // 3 2-methylpropane
    {2, 2.5, 3.5, 4},               // 4 n-butane
    {0.8, 1, 1.5, 2},               // 5 2-methylbutane
    {0.8, 1, 1.5, 2},               // 6 n-pentane
    {0.015, 0.02, 0.04, 0.05},      // 7 2,2-dimethylpropane
    {0.5, 0.6, 0.8, 1},             // 8 n-hexane
    {0.05, 0.1, 0.2, 0.25},         // 9 C7+
    {0.015, 0.02, 0.04, 0.05},      // 10 C8+
    {0.015, 0.02, 0.04, 0.05},      // 11 benzene
    {0.015, 0.02, 0.04, 0.05},      // 12 toluene
    {0.005, 0.007, 0.02, 0.025},    // 13 carbon dioxide
    {0.1, 0.2, 0.4, 0.5},           // 14 helium
    {0.1, 0.2, 0.4, 0.5},           // 15 hydrogen
    {0.005, 0.007, 0.02, 0.025},    // 16 oxygen
    {0.005, 0.007, 0.02, 0.025},    // 17 nitrogen
    {0.01, 0.015, 0.04, 0.05},      // 18 methanol
}};

// A relative norm, %, of calibration gas against sample: Slope·x + Intercept
// at molar fraction x. One line per class of x.
struct RelativeNormLine {
    double Slope;
    double Intercept;

    constexpr double operator()(double x) const { return Slope * x + Intercept; }
};

inline constexpr RelativeNormLine kTraceNorm{-1000, 20};    // up to 0.01 %
inline constexpr RelativeNormLine kSmallNorm{-40, 10};      // 0.01 .. 0.1 %
inline constexpr RelativeNormLine kMinorNorm{-3, 6};        // 0.1 .. 1 %
inline constexpr RelativeNormLine kMajorNorm{-0.12, 3};     // 1 .. 15 %
inline constexpr RelativeNormLine kMethaneNorm{-0.0063, 0.68};  // 40 % and above

// A line of the norms with the molar fractions (XLow, XHigh] it applies to.
struct RelativeNormRow {
    double XLow;
    double XHigh;
    RelativeNormLine Line;
};

// Method C primary calibration: the norm of the relative standard deviation.
inline constexpr std::array<RelativeNormRow, 5> PrimaryCalibrationRowsC = {{
    {0.005, 0.01, kTraceNorm},
    {0.01, 0.1, kSmallNorm},
    {0.1, 1, kMinorNorm},
    {1, 15, kMajorNorm},
    {40, 99, kMethaneNorm},
}};

}  // namespace korvel::calc2020

namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE {

// The method of the build, coded like the program's TypeCalc: 2 method A,
// 3 method B, 4 method C. Reports store MethodConstant - 2 (0 А, 1 Б, 2 В).
inline constexpr std::int32_t MethodConstant = kMethod == Method::A ? 2 : kMethod == Method::B ? 3 : 4;

namespace detail {

constexpr std::span<const NormRow> ByMethod(std::span<const NormRow> a, std::span<const NormRow> b,
                                            std::span<const NormRow> c)
{
    switch (kMethod) {
    case Method::A: return a;
    case Method::B: return b;
    default: return c;
    }
}

}  // namespace detail

// Measuring range [Min, Max] and uncertainty line U = A·x + B of each
// normative row k of the build's method.
inline constexpr std::span<const NormRow> MethodNorms =
    detail::ByMethod(norms2020::NormTable2020A, norms2020::NormTable2020B, norms2020::NormTable2020C);

// Requirements on the components a calibration gas of the method carries
// (type 0 gases); method C's rows are its reference-gas rows.
inline constexpr std::span<const NormRow> GsoRequirements =
    detail::ByMethod(norms2020::GsoRequirementsA0, norms2020::GsoRequirementsB0, norms2020::GsoRequirementsA0);

// The caption of the remark on components without normative data of the method (UTF-8).
inline constexpr std::string_view NoDataCaption = kMethod == Method::A   ? norms2020::kNoDataCaptionA
                                                  : kMethod == Method::B ? norms2020::kNoDataCaptionB
                                                                         : norms2020::kNoDataCaptionC;

// Admissible ratio of calibration gas to sample (every build).
inline constexpr std::span<const norms2020::RatioRow> SampleRatioRows = norms2020::DeviationTable2020AB;

}  // namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE
