// The one rule every control applies to its numbers: no number that is not
// finite passes a control. Such numbers come from a corrupt host or gas file
// or from a caller outside the program; the program's own runs refuse them
// before they get here.
#pragma once

#include <cmath>
#include <span>

namespace korvel {

// Whether `value` stays within its upper `limit` (a value equal to it does).
// A value or a limit that is not finite never does.
inline bool WithinLimit(double value, double limit)
{
    return std::isfinite(value) && std::isfinite(limit) && value <= limit;
}

// A stated expanded uncertainty of a component entered by hand, as a control
// takes it: one that is not finite counts as none stated (0).
inline double StatedUncertainty(double u) { return std::isfinite(u) ? u : 0; }

// Whether a stated expanded uncertainty is one at all: a finite number not
// below zero (0: none stated).
inline bool IsUncertainty(double u) { return std::isfinite(u) && u >= 0; }

// The mean of the expanded uncertainties stated in the one or two analyses
// of a control, each share divided before the sum, so that finite ones never
// average to infinity (a/2 + b/2). Halving is exact but for subnormal
// numbers: the mean has the same bits as the sum halved wherever that is finite.
inline double MeanStatedUncertainty(std::span<const double> stated)
{
    const double count = static_cast<double>(stated.size());
    double mean = 0;
    for (const double u : stated) mean += u / count;
    return mean;
}

// Whether a certified molar fraction says the gas holds none of the component
// (0 or below), so a control takes no limit for it. One that is not finite
// says nothing of the kind: it lies in no range.
inline bool CertifiedAsNone(double x) { return std::isfinite(x) && x <= 0; }

// Adds the square of a stated expanded uncertainty `u` to the sum of squares
// `sum` and returns `u` as the sum took it. One that is not finite, or whose
// square a finite sum cannot hold (above about 1e154), counts as none stated
// (0) and leaves the sum as it was, so the control can name it.
inline double AddSquaredUncertainty(double& sum, double u)
{
    u = StatedUncertainty(u);
    const double total = sum + u * u;
    if (!std::isfinite(total) && std::isfinite(sum)) return 0;
    sum = total;
    return u;
}

}  // namespace korvel
