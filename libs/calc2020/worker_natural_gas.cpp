// Appendix M of the 2008 property worker: the lines of the natural gas within
// their windows, and the exceedance flags.
#include "worker_natural_gas.h"

#include <limits>

#include "natural_gas_uncertainty_2008.h"

namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE {
namespace {

using namespace gost31369_2008;
using namespace parameter_gas;

constexpr double kMaxInertContent = 3;  // % mol, exclusive

// A window [Low, High] of a property; the volumetric windows are stored as
// their bounds at 20 °C times 293.15 and divided by the metering temperature.
struct Window {
    double Low;
    double High;

    bool Holds(double v) const { return v >= Low && v <= High; }
};

constexpr Window kMolarNetWindow{796, 825};
constexpr Window kMolarGrossWindow{883, 916};

Window VolumetricNetWindow(double kelvin) { return {9703.265 / kelvin, 10055.045 / kelvin}; }
Window VolumetricGrossWindow(double kelvin) { return {10758.605 / kelvin, 11169.015 / kelvin}; }

// Clears the figure of both rows of a property whose window does not hold.
void KeepWithinWindow(PropertyColumn& u, const PropertyColumn& values, RowIndex ideal, RowIndex real,
                      const Window& window, bool lowInert)
{
    if (lowInert && window.Holds(values[ideal])) return;
    u[ideal] = u[real] = std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

PropertyColumn NaturalGasUncertainty2020(const PropertyInput2008& input, const PropertyColumn& values, const double* conc)
{
    const double kelvin = input.Conditions.MeteringKelvin();
    PropertyColumn u = NaturalGasUncertainty2008(values, kelvin);
    const bool lowInert = InertContent(input, conc) < kMaxInertContent;
    KeepWithinWindow(u, values, HiMolar, HiMolarReal, kMolarNetWindow, lowInert);
    KeepWithinWindow(u, values, HsMolar, HsMolarReal, kMolarGrossWindow, lowInert);
    KeepWithinWindow(u, values, HiVol, HiVolReal, VolumetricNetWindow(kelvin), lowInert);
    KeepWithinWindow(u, values, HsVol, HsVolReal, VolumetricGrossWindow(kelvin), lowInert);
    return u;
}

}  // namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE
