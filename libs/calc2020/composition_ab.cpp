// The composition of the methods A and B build: the shared GOST 31371.7-2020
// composition with the build's rules, its first calibration gas and its
// GOST 31369-2008 worker. The build reports no group mass concentrations.
#include "composition_ab.h"

#include <vector>

#include "calc_shared/composition_2020.h"
#include "property_worker_2008.h"

namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE {

void CalcControlCalc_2020AB(TYPE_DATA_ALL_DLL& record, TYPE_OTHER_DLL& other)
{
    static const composition2020::CompositionRules rules = kMethod == Method::A
                                                               ? composition2020::LibraryMethodARules()
                                                               : composition2020::LibraryMethodBRules();
    const composition2020::CompositionHooks hooks{
        .GroupMassConc = nullptr,
        .AddGroupMasses = {},
        .Properties2008 = FullStructGas_2008AB,
    };
    std::vector<const TYPE_DATA_GSO*> gases;
    if (record.Gso != nullptr) gases.push_back(record.Gso);
    const composition2020::CompositionCall call{
        .Record = record,
        .Other = other,
        .Gases = gases,
    };
    composition2020::CalcComposition2020(call, rules, hooks);
}

}  // namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE
