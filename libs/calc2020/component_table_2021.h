// The constant GOST 31369-2021 component table (ISO 6976:2016 data) that only
// the method B build, Tarnwick2020B, carries; generated at build time from
// data/component-table-2021.csv. The library only hands out copies of it
// (LoadLibraryData2021DLL); calculations read the rows the program passes in
// TYPE_OTHER_DLL.Library2021.
#pragma once

#include "korvel/component_tables.h"

namespace korvel::calc2020 {

extern const ComponentTable2021Row ComponentTable2021[kComponentTable2021Rows];

}  // namespace korvel::calc2020
