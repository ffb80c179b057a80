// The admissible molar fractions of a component of a method C calibration
// gas: which of the standard's intervals, plain or widened by the tolerance
// of its class, holds a certified value.
#pragma once

#include "method_data.h"

namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE {

// Reference-gas rows whose intervals the rules below change.
inline constexpr int kMethaneGasRow = 0;
inline constexpr int kHexaneGasRow = 8;
inline constexpr int kCarbonDioxideGasRow = 13;
inline constexpr int kOxygenGasRow = 16;
inline constexpr int kNitrogenGasRow = 17;
// The upper bound of n-hexane's second interval when the gas is given as "C6+".
inline constexpr double kC6PlusUpperBound = 1.5;
// Carbon dioxide, oxygen and nitrogen above this molar fraction, %, are
// judged by the intervals of their higher contents.
inline constexpr double kLowRangeLimit = 0.02875;

// Whether reference-gas row r is carbon dioxide, oxygen or nitrogen.
constexpr bool IsInertGasRow(int r) { return r == kCarbonDioxideGasRow || r == kOxygenGasRow || r == kNitrogenGasRow; }

// The intervals of reference-gas row r (0..18) for certified value c: the
// higher-content intervals of carbon dioxide, oxygen and nitrogen above
// kLowRangeLimit, and D = 1.5 on the n-hexane row when c6Plus is set.
AdmissibleFractions CalibrationGasIntervals(int r, double c, bool c6Plus);

enum class GasWindow { Plain, Widened, Outside };

// The first of [A, B], [A, B] widened for c, [C, D], [C, D] widened that
// holds c (bounds included); the widened ones only when `widen` is set.
GasWindow FindGasWindow(const AdmissibleFractions& f, double c, bool widen);

}  // namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE
