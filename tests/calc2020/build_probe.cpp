// The probe of one build: compiled once per method with the library's sources.
#include "build_probe.h"

#include "gso_norm_list.h"
#include "gso_range.h"
#include "method_data.h"
#include "sample_deviation.h"
#if defined(KORVEL_METHOD_C)
#include "group_mass_conc.h"
#endif

#define KORVEL_STRINGIFY_(x) #x
#define KORVEL_STRINGIFY(x) KORVEL_STRINGIFY_(x)

namespace korvel::test {

const BuildProbe& KORVEL_CONCAT3(Build, KORVEL_METHOD_LETTER, Probe)()
{
    namespace build = calc2020::KORVEL_BUILD_NAMESPACE;
    static const BuildProbe probe{
        .name = "Tarnwick2020" KORVEL_STRINGIFY(KORVEL_METHOD_LETTER),
        .methodConstant = build::MethodConstant,
        .methodNorms = build::MethodNorms,
        .gsoRequirements = build::GsoRequirements,
        .sampleDeviationLimit = build::SampleDeviationLimit,
        .extendGsoRange2020C = build::ExtendGsoRange2020C,
#if defined(KORVEL_METHOD_C)
        .extendGsoRange2008Lib = nullptr,
#else
        .extendGsoRange2008Lib = build::ExtendGsoRange2008Lib,
#endif
        .listGsoOutOfNormative = build::ListGsoOutOfNormative,
#if defined(KORVEL_METHOD_C)
        .calcGroupMassConc = build::CalcGroupMassConc_2020C,
        .groupMassConc = &build::GroupMassConc,
#else
        .calcGroupMassConc = nullptr,
        .groupMassConc = nullptr,
#endif
    };
    return probe;
}

}  // namespace korvel::test
