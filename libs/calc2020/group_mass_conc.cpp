// Group mass concentrations of the method C library with the GOST 31369-2021 data.
#include "group_mass_conc.h"

#include "korvel/calc_input.h"
#include "korvel/memory_stream.h"

namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE {

GroupMasses GroupMassConc{};

void CalcGroupMassConc_2020C(const TYPE_DATA_ALL_DLL& data, const double* x, const TYPE_OTHER_DLL& other)
{
    TYPE_DATACHROM_COMP first;
    if (data.InputStream == nullptr || !data.InputStream->ReadRecord(0, first)) return;
    const int tableRows = ComponentTableView::Of2021(data, other).RowCount();
    double summation = 0;
    for (int i = 0; i < ComponentCount(first); ++i) {
        const int r = data.LibraryIndex[i];
        if (r < 0 || r >= tableRows) continue;
        const ComponentTable2021Row& row = other.Library2021[r];
        AddGroupMass(GroupMassConc, GroupCodes2008, row.ComponentGroupCode, x[i] * row.MolarMass * 0.01);
        summation += x[i] * 0.01 * row.S20;
    }
    const double volume = RealGasMolarVolume20(other.Pressure, summation);
    if (volume == 0) return;
    for (double& mass : GroupMassConc) mass /= volume;
}

void AddGroupMassConc2008(const TYPE_DATA_ALL_DLL& data, const gost31369_2008::PropertyInput2008& input,
                          const double* conc, double z)
{
    constexpr int kMetering20 = 2;
    if (data.Mesur != kMetering20) return;
    for (int i = 0; i < input.CompCount; ++i) {
        const ComponentTable2008Row& row = *input.Rows[i];
        AddGroupMass(GroupMassConc, GroupCodes2008, row.ComponentGroupCode, conc[i] * row.MolarMass * 0.01);
    }
    if (z == 0) return;
    const double molarDensity = input.Conditions.MolarDensity();
    for (double& mass : GroupMassConc) mass = mass * molarDensity / z;
}

}  // namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE
