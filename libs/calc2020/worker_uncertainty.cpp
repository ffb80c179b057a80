// Appendix N of the 2008 property worker: a calorific-value pass over the
// reported composition, then a molar-mass pass over the mean measured molar
// fractions. A finding that withholds the figures stops every later figure.
#include "worker_uncertainty.h"

#include <optional>
#include <vector>

#include "component_norms_2008.h"
#include "korvel/norms_2008.h"
#include "property_sensitivity_2008.h"
#include "property_tables_2008.h"

namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE {
namespace {

using namespace gost31369_2008;
using namespace parameter_gas;

constexpr double kTraceLimit = 0.005;  // % mol: below it a component is a trace

// The GOST 31371.7-2008 row of component i; -1 when it has none.
int GroupRowOf(const PropertyInput2008& input, int i) { return GroupRow2008(input.Rows[i]->ComponentGroupCode - 1); }

// The mean over the input records of field(record, i).
template <class Field>
double MeanOverRecords(const PropertyInput2008& input, Field field)
{
    double sum = 0;
    for (const TYPE_DATACHROM_COMP& record : input.Records) sum += field(record);
    return sum / static_cast<double>(input.Records.size());
}

double MeanAddUnc(const PropertyInput2008& input, int i)
{
    return MeanOverRecords(input, [&](const TYPE_DATACHROM_COMP& r) { return r.AddUnc[i - input.ChromCompCount]; });
}

double MeanConc(const PropertyInput2008& input, int i)
{
    return MeanOverRecords(input, [i](const TYPE_DATACHROM_COMP& r) { return r.Conc[i]; });
}

// The calorific-value pass: the uncertainty (as a fraction) each component
// brings, 0 for one passed over; fills the lists and may withhold.
std::vector<double> CalorificPassUncertainties(const PropertyInput2008& input, const double* conc,
                                               WorkerUncertainty& result)
{
    std::vector<double> u(input.CompCount, 0.0);
    WorkerRemarks& remarks = result.Remarks;
    for (int i = 0; i < input.CompCount; ++i) {
        if (input.IsAdditional(i)) {
            const double entered = MeanAddUnc(input, i);
            if (entered == 0) remarks.NoUncertainty.Append(input.Name(i));
            else u[i] = entered / 100;
            continue;
        }
        const int g = GroupRowOf(input, i);
        if (g < 0) continue;
        const double c = conc[i];
        if (WithinMeasuringRange2008(g, c)) {
            u[i] = AdmissibleUncertainty2008(input, i, g, c) / 100;
        } else if (c != 0) {
            remarks.OutOfRange.Append(input.Name(i));
            result.Withheld = true;
        } else if (kMethod == Method::C) {
            remarks.Excluded.Append(input.Name(i));
        }
    }
    return u;
}

// The molar-mass pass: the uncertainty of each component's mean measured
// molar fraction; none when a measured component has no row or lies above
// its range or, above the trace limit, below it.
std::optional<std::vector<double>> MolarMassPassUncertainties(const PropertyInput2008& input)
{
    std::vector<double> u(input.CompCount, 0.0);
    for (int i = 0; i < input.CompCount; ++i) {
        if (input.IsAdditional(i)) {
            u[i] = MeanAddUnc(input, i) / 100;
            continue;
        }
        const int g = GroupRowOf(input, i);
        if (g < 0) return std::nullopt;
        const double m = MeanConc(input, i);
        if (WithinMeasuringRange2008(g, m)) u[i] = AdmissibleUncertainty2008(input, i, g, m) / 100;
        else if (m != 0 && (m > norms2008::MeasuringRange2008[g].Max || m > kTraceLimit)) return std::nullopt;
    }
    return u;
}

}  // namespace

WorkerUncertainty WorkerUncertainty2008(const PropertyInput2008& input, const PropertyColumn& values, const double* conc,
                                        bool noUncertainty)
{
    WorkerUncertainty result{.Uncertainty = EmptyColumn(), .Remarks = {}, .Withheld = noUncertainty};
    const std::vector<double> u = CalorificPassUncertainties(input, conc, result);
    result.WithheldAfterCalorific = result.Withheld;
    if (result.Withheld) return result;
    SetCalorificSpread(result.Uncertainty, values,
                       CalorificUncertainty(input, GrossCalorificOf, values[HsMolar], u, conc),
                       CalorificUncertainty(input, NetCalorificOf, values[HiMolar], u, conc));

    const std::optional<std::vector<double>> uMean = MolarMassPassUncertainties(input);
    if (!uMean) {
        result.Withheld = true;
        return result;
    }
    const double reference = input.MethaneByDifference() ? input.MethaneRow->MolarMass : 0.0;
    SetDensitySpread(result.Uncertainty, values, PropagatedSpread(input, MolarMassOf, reference, *uMean),
                     input.Conditions.MolarDensity());
    AddWobbeSpread(result.Uncertainty, values);
    return result;
}

}  // namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE
