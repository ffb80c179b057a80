// Tarnwick's own constant GOST 31369-2008 component table (ISO 6976:1995
// data), generated at build time from data/component-table-2008.csv. The
// library only hands out copies of it (LoadLibraryDataDLL); its calculations
// read the rows the program passes in TYPE_DATA_ALL_DLL.Library.
#pragma once

#include "korvel/component_tables.h"

namespace korvel::calc2008 {

extern const ComponentTable2008Row ComponentTable2008[kComponentTable2008Rows];

}  // namespace korvel::calc2008
