// Appendix N uncertainty of the GOST 31369-2008 properties: a calorific-value
// pass over the composition and a molar-mass pass over the mean measured
// fractions.
#include "property_uncertainty_2008.h"

#include "component_norms_2008.h"
#include "korvel/norms_2008.h"
#include "korvel/number_text.h"
#include "number_text_lib.h"
#include "property_column_2008.h"
#include "property_sensitivity_2008.h"

namespace korvel::calc2008 {
namespace {

using namespace parameter_gas;
using namespace gost31369_2008;
using namespace norms2008;

// The component's GOST 31371.7-2008 group, 1..18; 0 = no normative data
// (also for a code beyond the tables).
int NormativeGroup(const ComponentTable2008Row& row)
{
    return row.ComponentGroupCode <= kGroupCount2008 ? row.ComponentGroupCode : 0;
}

bool WithinMeasuringRange(int group, double x) { return WithinMeasuringRange2008(group - 1, x); }

double AdmissibleUncertainty(const PropertyInput2008& input, int i, int group, double x)
{
    return AdmissibleUncertainty2008(input, i, group - 1, x);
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

void CalorificPass(const PropertyInput2008& input, const std::vector<ComponentStatistics>& statistics,
                   const PropertyColumn& values, const double* conc, AppendixNUncertainty2008& result)
{
    const std::vector<double> u = CalorificPassUncertainties(input, statistics, conc, result);
    if (result.CalorificError) return;
    SetCalorificSpread(result.Uncertainty, values,
                       CalorificUncertainty(input, GrossCalorificOf, values[HsMolar], u, conc),
                       CalorificUncertainty(input, NetCalorificOf, values[HiMolar], u, conc));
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
    result.Uncertainty[MolarMass] = molarMass;
    SetDensitySpread(result.Uncertainty, values, molarMass, input.Conditions.MolarDensity());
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
