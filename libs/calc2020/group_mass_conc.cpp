// Group mass concentrations of the method C library with the GOST 31369-2021 data.
#include "group_mass_conc.h"

namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE {

GroupMasses GroupMassConc{};

void CalcGroupMassConc_2020C(const TYPE_DATA_ALL_DLL& data, const double* x, const TYPE_OTHER_DLL& other)
{
    AddGroupMasses2020(GroupMassConc, GroupCodes2008, data, other, x);
}

}  // namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE
