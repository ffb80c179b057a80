// Convergence of the GOST 31369-2008 properties.
#include "property_convergence_2008.h"

#include "property_sensitivity_2008.h"
#include "reference_conditions_2008.h"

namespace korvel::gost31369_2008 {

using namespace parameter_gas;

// Each of M, Hs and Hi is propagated from the components' convergence, and every other row is
// derived from those three spreads. The compression factor row is left as EmptyColumn gives it.
PropertyColumn ConvergenceColumn2008(const PropertyInput2008& input, const std::vector<double>& convergence,
                                     const PropertyColumn& values, ConvergenceReference reference)
{
    // With ConvergenceReference::Mixture the mixture's own value is the reference. Otherwise
    // SensitivityReference picks methane's value when methane is determined by difference, and the
    // mixture's value when it is not.
    const auto spreadOf = [&](ComponentProperty property, double mixtureValue) {
        const double base = reference == ConvergenceReference::Mixture
                                ? mixtureValue
                                : SensitivityReference(input, property, mixtureValue);
        return PropagatedSpread(input, property, base, convergence);
    };
    const double molarMass = spreadOf(MolarMassOf, values[MolarMass]);
    const double gross = spreadOf(GrossCalorificOf, values[HsMolar]);
    const double net = spreadOf(NetCalorificOf, values[HiMolar]);
    const double molarDensity = input.Conditions.MolarDensity();

    PropertyColumn r = EmptyColumn();
    r[MolarMass] = molarMass;
    // A row that is a constant multiple of M has the same multiple of M's spread. For example,
    // 0.02 g/mol gives 0.02 / 28.9626 ≈ 0.00069 in relative density. The real rows repeat the
    // ideal spreads.
    r[RelDensity] = r[RelDensityReal] = molarMass / kAirMolarMass;
    r[Density] = r[DensityReal] = molarMass * molarDensity;
    r[HsMolar] = r[HsMolarReal] = gross;
    r[HiMolar] = r[HiMolarReal] = net;
    // The spread is divided by the mixture's molar mass from `values`, not by its spread.
    r[HsMass] = r[HsMassReal] = Ratio(gross, values[MolarMass]);
    r[HiMass] = r[HiMassReal] = Ratio(net, values[MolarMass]);
    r[HsVol] = r[HsVolReal] = gross * molarDensity;
    r[HiVol] = r[HiVolReal] = net * molarDensity;
    AddWobbeSpread(r, values);
    return r;
}

}  // namespace korvel::gost31369_2008
