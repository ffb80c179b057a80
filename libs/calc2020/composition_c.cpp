// The composition by method C: the shared GOST 31371.7-2020 composition with
// method C's rules, the library's calibration gases, its GOST 31369-2008
// worker and its group mass concentrations.
#include "composition_c.h"

#include <algorithm>
#include <array>
#include <vector>

#include "calc_shared/composition_2020.h"
#include "group_mass_conc.h"
#include "property_worker_2008.h"

namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE {
namespace {

constexpr int kMinGases = 2;
constexpr int kMaxGases = 6;

// The calibration gases of the run in order, up to the first that is missing:
// gas 1 of the record, gas 2 of TYPE_OTHER_DLL, gases 3..GsoCount of TYPE_OTHER_GRAD.
std::vector<const TYPE_DATA_GSO*> CalibrationGases(const TYPE_DATA_ALL_DLL& record, const TYPE_OTHER_DLL& other,
                                                   const TYPE_OTHER_GRAD* grad)
{
    const std::int32_t gsoCount = grad ? grad->GsoCount : kMinGases;  // a copy: the field is packed
    const int count = std::clamp<int>(gsoCount, kMinGases, kMaxGases);
    std::array<const TYPE_DATA_GSO*, kMaxGases> all = {record.Gso, other.Gso2};
    for (int g = kMinGases; grad && g < kMaxGases; ++g) all[g] = grad->Gso[g - kMinGases];
    std::vector<const TYPE_DATA_GSO*> gases;
    for (int g = 0; g < count && all[g] != nullptr; ++g) gases.push_back(all[g]);
    return gases;
}

}  // namespace

void CalcControlCalc_2020C(TYPE_DATA_ALL_DLL& record, TYPE_OTHER_DLL& other, const TYPE_OTHER_GRAD* grad,
                           std::uint8_t passportType)
{
    static const composition2020::CompositionRules rules = composition2020::MethodCRules();
    const composition2020::CompositionHooks hooks{
        .GroupMassConc = &GroupMassConc,
        .AddGroupMasses = CalcGroupMassConc_2020C,
        .Properties2008 = FullStructGas_2008C,
    };
    const composition2020::CompositionCall call{
        .Record = record,
        .Other = other,
        .Passport = passportType,
        .Gases = CalibrationGases(record, other, grad),
        .MetrologyFailed = grad != nullptr && grad->GradMetrologyFailed != 0,
    };
    composition2020::CalcComposition2020(call, rules, hooks);
}

}  // namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE
