// Propagation of the components' spread to a mixture property.
#include "property_sensitivity_2008.h"

#include <cmath>

namespace korvel::gost31369_2008 {

double MolarMassOf(const PropertyInput2008&, const ComponentTable2008Row& row) { return row.MolarMass; }

double GrossCalorificOf(const PropertyInput2008& input, const ComponentTable2008Row& row)
{
    return input.Conditions.GrossCalorificValue(row);
}

double NetCalorificOf(const PropertyInput2008& input, const ComponentTable2008Row& row)
{
    return input.Conditions.NetCalorificValue(row);
}

// Methane by difference absorbs every other component's change, so methane's own property is the
// reference. Otherwise the mixture value is.
double SensitivityReference(const PropertyInput2008& input, ComponentProperty property, double mixtureValue)
{
    return input.MethaneByDifference() ? property(input, *input.MethaneRow) : mixtureValue;
}

double CalorificDataUncertainty(int tableRow)
{
    // TableRow -1 (a component given the empty row) also falls here and takes 0.1.
    if (tableRow <= 1) return 0.1;
    if (tableRow == 2) return 0.2;
    return 0.3;
}

double CalorificUncertainty(const PropertyInput2008& input, ComponentProperty property, double mixtureValue,
                            const std::vector<double>& u, const double* conc)
{
    // The sensitivity part squared is the first term of the sum. The data terms are added in
    // quadrature after it.
    const double sensitivity = PropagatedSpread(input, property, SensitivityReference(input, property, mixtureValue), u);
    double sum = sensitivity * sensitivity;
    for (int i = 0; i < input.CompCount; ++i) {
        // A component with zero uncertainty adds no data term either.
        if (u[i] == 0) continue;
        // conc and the data uncertainty are both percentages. For example, 90 %, 0.1 % and P = 891
        // kJ/mol give 0.9 × 0.1 × 891 / 100 = 0.8019.
        const double data = conc[i] / 100 * CalorificDataUncertainty(input.TableRow[i]) *
                            property(input, *input.Rows[i]) / 100;
        sum += data * data;
    }
    return std::sqrt(sum);
}

// spread must hold at least CompCount entries.
double PropagatedSpread(const PropertyInput2008& input, ComponentProperty property, double reference,
                        const std::vector<double>& spread)
{
    double sum = 0;
    for (int i = 0; i < input.CompCount; ++i) {
        // For example, P_i = 30.07, P_ref = 16.043 and u_i = 0.001 give a term of 0.014027.
        const double term = (property(input, *input.Rows[i]) - reference) * spread[i];
        sum += term * term;
    }
    return std::sqrt(sum);
}

}  // namespace korvel::gost31369_2008
