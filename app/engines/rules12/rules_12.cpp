// The repeatability limit of the GOST 31371.1-2-2008 composition.
#include "engines/rules12/rules_12.h"

#include <cmath>

namespace korvel::engines {

double RepeatLimit_12(double x)
{
    constexpr double kBase = 2.72;
    return std::pow(kBase, 0.25 * std::log(x) - 4.5);
}

}  // namespace korvel::engines
