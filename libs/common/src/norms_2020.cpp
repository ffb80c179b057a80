// The routines of the GOST 31371.7-2020 normative data: the methane norm of a
// calibration gas and the widening of a reference-gas range.
#include "korvel/norms_2020.h"

#include <algorithm>

namespace korvel::norms2020 {
namespace {

// A class of molar fractions (Above, UpTo] and the tolerance, % of each bound.
struct ToleranceClass {
    double Above;
    double UpTo;
    double Percent;
};

constexpr double kLowestX = 0.001;
constexpr double kHighestX = 99.9;

// The lowest class includes its lower limit, the clamped minimum 0.001.
constexpr ToleranceClass kToleranceClasses[] = {
    {99, 99.9, 0.05}, {90, 99, 0.5}, {10, 90, 2}, {1, 10, 5},
    {0.1, 1, 7},      {0.01, 0.1, 15}, {0.005, 0.01, 20}, {0, 0.005, 30},
};

}  // namespace

std::optional<double> MethaneCalibrationGasNorm(double x)
{
    if (x >= 45 && x <= 50) return x * (-0.008 * x + 0.76) / 100;
    if (x >= 95 && x <= 97) return x * (-0.0037 * x + 0.459) / 100;
    if (x > 97 && x <= 99) return 0.1 * x / 100;
    return std::nullopt;
}

void ExtendGsoRange2020(double* low, double* high, double x)
{
    // A value that is not >= 0.001 (NaN included) counts as 0.001.
    x = x >= kLowestX ? std::min(x, kHighestX) : kLowestX;
    double percent = 0;
    for (const ToleranceClass& tolerance : kToleranceClasses) {
        if (x > tolerance.Above && x <= tolerance.UpTo) {
            percent = tolerance.Percent;
            break;
        }
    }
    *low = std::max(0.0, *low - *low * percent / 100);
    *high = std::min(100.0, *high + *high * percent / 100);
}

}  // namespace korvel::norms2020
