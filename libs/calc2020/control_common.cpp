// The normative row of a component in the control calculations.
#include "control_common.h"

#include "korvel/calc_input.h"
#include "method_data.h"

namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE {

int NormativeRow(const TYPE_DATA_ALL_DLL& data, const TYPE_OTHER_DLL& other, int i)
{
    const ComponentTableView table = ComponentTableView::InUse(data, other);
    const int row = data.LibraryIndex[i];
    if (row < 0 || row >= table.RowCount()) return -1;
    const int k = table.GroupCode(row) - 1;
    return k < static_cast<int>(MethodNorms.size()) ? k : -1;
}

}  // namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE
