// The relative deviation allowed between calibration gas and sample: the
// lines of the method's relative norms over their classes of molar fraction.
#include "sample_deviation.h"

#include <array>

#include "method_data.h"

namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE {
namespace {

// Each class (XLow, XHigh]; the lowest one also holds its lower limit.
constexpr double kLowestX = 0.0025;
constexpr std::array<RelativeNormRow, 5> kDeviationClasses = {{
    {kLowestX, 0.01, kTraceNorm},
    {0.01, 0.1, kSmallNorm},
    {0.1, 1, kMinorNorm},
    {1, 15, kMajorNorm},
    {40, 100, kMethaneNorm},
}};

}  // namespace

double SampleDeviationLimit(double x)
{
    for (const RelativeNormRow& row : kDeviationClasses)
        if (x > row.XLow && x <= row.XHigh) return row.Line(x);
    return x == kLowestX ? kDeviationClasses.front().Line(x) : 0;
}

}  // namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE
