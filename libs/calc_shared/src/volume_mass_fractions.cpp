// Volume and mass fractions of a composition.
#include "calc_shared/volume_mass_fractions.h"

#include <optional>

#include "korvel/calc_input.h"
#include "korvel/component_tables.h"
#include "reference_conditions_2008.h"

namespace korvel::composition {
namespace {

// The compression factor of a GOST 31369-2021 row at the metering temperature: 1 - s²; 0 for a bad index.
double VolumeFactor(const ComponentTable2021Row& row, int mesur)
{
    const std::optional<double> s = SummationFactorAtMetering(row, mesur);
    return s ? 1 - *s * *s : 0;
}

// The compression factor of a GOST 31369-2008 row at the metering temperature; 0 for a bad index.
double VolumeFactor(const ComponentTable2008Row& row, int mesur)
{
    return gost31369_2008::CompressionFactorAtMetering(row, mesur).value_or(0);
}

// Scales the values to a sum of 100 (not when they sum to 0); returns the sum
// of the normalised values, 0 when they are left as they are: the report's
// totals show normalised fractions only.
double Normalise(std::vector<double>& values, bool normalise)
{
    if (!normalise) return 0;
    double sum = 0;
    for (double v : values) sum += v;
    if (sum == 0) return sum;
    for (double& v : values) v = v * 100 / sum;
    sum = 0;
    for (double v : values) sum += v;
    return sum;
}

}  // namespace

FractionFactors FractionFactorsOf(const TYPE_DATA_ALL_DLL& record, const TYPE_OTHER_DLL& other, bool use2021, int i)
{
    const ComponentTableView table =
        use2021 ? ComponentTableView::Of2021(record, other) : ComponentTableView::Of2008(record);
    const int row = record.LibraryIndex[i];
    if (row < 0 || row >= table.RowCount()) return {};
    if (use2021) return {other.Library2021[row].MolarMass, VolumeFactor(other.Library2021[row], record.Mesur)};
    return {record.Library[row].MolarMass, VolumeFactor(record.Library[row], record.Mesur)};
}

Fractions VolumeAndMassFractions(std::span<const FractionFactors> factors, std::span<const double> x, bool normalise)
{
    Fractions fractions;
    for (std::size_t i = 0; i < factors.size(); ++i) {
        fractions.Mass.push_back(x[i] * factors[i].MolarMass);
        fractions.Volume.push_back(x[i] * factors[i].VolumeFactor);
    }
    fractions.MassSum = Normalise(fractions.Mass, normalise);
    fractions.VolumeSum = Normalise(fractions.Volume, normalise);
    return fractions;
}

}  // namespace korvel::composition
