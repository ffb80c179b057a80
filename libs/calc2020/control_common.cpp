// The normative row of a component in the control calculations.
#include "control_common.h"

#include "korvel/calc_input.h"
#include "method_data.h"

namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE {

int NormativeRow(const TYPE_DATA_ALL_DLL& data, const TYPE_OTHER_DLL& other, int i)
{
    return NormativeRowOf(data, other, i, MethodNorms.size());
}

}  // namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE
