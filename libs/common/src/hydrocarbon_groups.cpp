// Group masses of a composition with the GOST 31369-2021 rows of a calculation.
#include "korvel/hydrocarbon_groups.h"

#include <cmath>
#include <limits>

#include "korvel/calc_input.h"
#include "korvel/memory_stream.h"

namespace korvel {
namespace {

// Whether a compressibility factor describes a state of a gas at all: one
// not above 0 or not finite comes only from numbers out of all reason.
bool PhysicalCompressibility(double z) { return z > 0 && std::isfinite(z); }

// No group value at all: all four NaN, which the reports show as " -".
void NoGroupMasses(GroupMasses& masses) { masses.fill(std::numeric_limits<double>::quiet_NaN()); }

}  // namespace

std::optional<double> AddGroupMasses2021(GroupMasses& masses, const GroupCodeLists& lists,
                                         const TYPE_DATA_ALL_DLL& data, const TYPE_OTHER_DLL& other,
                                         const double* conc)
{
    TYPE_DATACHROM_COMP first;
    if (data.InputStream == nullptr || !data.InputStream->ReadRecord(0, first)) return std::nullopt;
    const int tableRows = ComponentTableView::Of2021(data, other).RowCount();
    double summation = 0;
    for (int i = 0; i < ComponentCount(first); ++i) {
        const int r = data.LibraryIndex[i];
        if (r < 0 || r >= tableRows) continue;
        const ComponentTable2021Row& row = other.Library2021[r];
        AddGroupMass(masses, lists, row.ComponentGroupCode, conc[i] * row.MolarMass * 0.01);
        summation += conc[i] * 0.01 * row.S20;
    }
    return summation;
}

void AddGroupMasses2020(GroupMasses& masses, const GroupCodeLists& lists, const TYPE_DATA_ALL_DLL& data,
                        const TYPE_OTHER_DLL& other, const double* conc)
{
    const std::optional<double> summation = AddGroupMasses2021(masses, lists, data, other, conc);
    if (!summation) return;
    const double pressure = other.Pressure;  // a copy: the packed field may be misaligned
    const double z = RealGasCompressibility20(pressure, *summation);
    if (!(pressure > 0 && std::isfinite(pressure) && PhysicalCompressibility(z))) return NoGroupMasses(masses);
    const double volume = MolarVolume20(z, pressure);
    for (double& mass : masses) mass /= volume;
}

}  // namespace korvel
