// Appendix N uncertainty of the GOST 31369-2008 properties: a calorific-value
// pass over the composition and a molar-mass pass over the mean measured
// fractions.
#include "property_uncertainty_2008.h"

#include <cmath>

#include "korvel/number_text.h"
#include "normative_tables_2008.h"
#include "number_text_lib.h"
#include "property_sensitivity_2008.h"

namespace korvel::calc2008 {
namespace {

using namespace parameter_gas;

// The component's GOST 31371.7-2008 group, 1..18; 0 = no normative data
// (also for a code beyond the tables).
int NormativeGroup(const ComponentTable2008Row& row)
{
    return row.ComponentGroupCode <= kGroupCount2008 ? row.ComponentGroupCode : 0;
}

bool WithinMeasuringRange(int group, double x)
{
    const NormRange& range = MeasuringRange2008[group - 1];
    return x >= range.Min && x <= range.Max;
}

// U = a x + b, % mol: the group's line, the methane line for methane by difference.
double AdmissibleUncertainty(const PropertyInput2008& input, int i, int group, double x)
{
    const NormLine& line = i == input.MethaneIndex ? MethaneUncertaintyLine2008 : UncertaintyLine2008[group - 1];
    return line(x);
}

// Relative uncertainty, %, of a component's calorific values: 0.1 for the
// table's methane and ethane, 0.2 for propane, 0.3 for the others.
double CalorificDataUncertainty(int tableRow)
{
    if (tableRow <= 1) return 0.1;
    if (tableRow == 2) return 0.2;
    return 0.3;
}

double RoundedToOwnDecimals(double u) { return ParseDecimal(Fixed(u, UncertaintyDecimalsLib(u))); }

// The molar-fraction uncertainty (as a fraction) that each component brings
// into the calorific values; 0 for a component passed over. Fills the remarks.
std::vector<double> CalorificPassUncertainties(const PropertyInput2008& input,
                                               const std::vector<ComponentStatistics>& statistics, const double* conc,
                                               AppendixNUncertainty2008& result)
{
    std::vector<double> u(input.CompCount, 0.0);
    PropertyRemarks2008& remarks = result.Remarks;
    for (int i = 0; i < input.CompCount; ++i) {
        const int group = NormativeGroup(*input.Rows[i]);
        const double x = conc[i];
        if (!input.IsAdditional(i)) {
            if (group == 0) {
                remarks.NoNormativeData.Append(input.Name(i));
                result.CalorificError = true;
            } else if (WithinMeasuringRange(group, x)) {
                u[i] = AdmissibleUncertainty(input, i, group, x) / 100;
            } else if (x != 0) {
                remarks.OutOfRange.Append(input.Name(i));
                result.CalorificError = true;
            }
            continue;
        }
        const double given = statistics[i].MeanAddUnc;
        if (given == 0) {
            if (group > 0) remarks.NoUncertainty.Append(input.Name(i));
            continue;
        }
        u[i] = given / 100;
        if (group > 0 &&
            RoundedToOwnDecimals(given) > RoundedToOwnDecimals(AdmissibleUncertainty(input, i, group, x)))
            remarks.UncertaintyExceeded.Append(input.Name(i));
    }
    return u;
}

// sqrt of the sum of the sensitivity terms (P_i - P_ref)² u_i² and the data
// terms x_i² (h_i P_i / 100)² over the components that bring an uncertainty.
double CalorificUncertainty(const PropertyInput2008& input, ComponentProperty property, double mixtureValue,
                           const std::vector<double>& u, const double* conc)
{
    const double sensitivity = PropagatedSpread(input, property, SensitivityReference(input, property, mixtureValue), u);
    double sum = sensitivity * sensitivity;
    for (int i = 0; i < input.CompCount; ++i) {
        if (u[i] == 0) continue;
        const double data = conc[i] / 100 * CalorificDataUncertainty(input.TableRow[i]) *
                            property(input, *input.Rows[i]) / 100;
        sum += data * data;
    }
    return std::sqrt(sum);
}

void CalorificPass(const PropertyInput2008& input, const std::vector<ComponentStatistics>& statistics,
                   const PropertyColumn& values, const double* conc, AppendixNUncertainty2008& result)
{
    const std::vector<double> u = CalorificPassUncertainties(input, statistics, conc, result);
    if (result.CalorificError) return;
    const double gross = CalorificUncertainty(input, GrossCalorificOf, values[HsMolar], u, conc);
    const double net = CalorificUncertainty(input, NetCalorificOf, values[HiMolar], u, conc);
    const double grossRelative = Ratio(gross, values[HsMolar]);
    const double netRelative = Ratio(net, values[HiMolar]);
    PropertyColumn& column = result.Uncertainty;
    column[HsMolar] = column[HsMolarReal] = gross;
    column[HiMolar] = column[HiMolarReal] = net;
    for (RowIndex row : {HsMass, HsMassReal, HsVol, HsVolReal}) column[row] = values[row] * grossRelative;
    for (RowIndex row : {HiMass, HiMassReal, HiVol, HiVolReal}) column[row] = values[row] * netRelative;
}

void MolarMassPass(const PropertyInput2008& input, const std::vector<ComponentStatistics>& statistics,
                   const PropertyColumn& values, AppendixNUncertainty2008& result)
{
    std::vector<double> u(input.CompCount, 0.0);
    for (int i = 0; i < input.ChromCompCount; ++i) {
        const int group = NormativeGroup(*input.Rows[i]);
        if (group == 0) continue;
        const double mean = statistics[i].Mean;
        if (!WithinMeasuringRange(group, mean)) {
            result.MolarMassError = true;
            return;
        }
        u[i] = AdmissibleUncertainty(input, i, group, mean) / 100;
    }
    const double reference = input.MethaneByDifference() ? input.MethaneRow->MolarMass : 0.0;
    const double molarMass = PropagatedSpread(input, MolarMassOf, reference, u);
    const double density = input.Conditions.MolarDensity() * molarMass;
    PropertyColumn& column = result.Uncertainty;
    column[MolarMass] = molarMass;
    column[Density] = column[DensityReal] = density;
    column[RelDensity] = values[RelDensity] * Ratio(density, values[Density]);
    column[RelDensityReal] = values[RelDensityReal] * Ratio(density, values[DensityReal]);
}

}  // namespace

AppendixNUncertainty2008 PropertyUncertainty2008(const PropertyInput2008& input,
                                                 const std::vector<ComponentStatistics>& statistics,
                                                 const PropertyColumn& values, const double* conc)
{
    AppendixNUncertainty2008 result{.Uncertainty = EmptyColumn(), .Remarks = {}};
    CalorificPass(input, statistics, values, conc, result);
    MolarMassPass(input, statistics, values, result);
    AddWobbeSpread(result.Uncertainty, values);
    return result;
}

}  // namespace korvel::calc2008
