// What the control calculations of the build share besides the report cells
// of korvel/report_cells.h: the normative row of a component.
#pragma once

#include "korvel/calc_record.h"
#include "korvel/report_cells.h"
#include "method_build.h"

namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE {

// The normative row k = ComponentGroupCode - 1 of component i in the table in
// use; -1 when the component has no row of the method's normative table.
int NormativeRow(const TYPE_DATA_ALL_DLL& data, const TYPE_OTHER_DLL& other, int i);

}  // namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE
