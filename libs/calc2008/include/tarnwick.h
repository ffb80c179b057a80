// Exports of the GOST 31371.7-2008 library Tarnwick.
#pragma once

#include "korvel/calc_record.h"
#include "korvel/component_tables.h"

extern "C" {
// Copies the GOST 31369-2008 component table, 62 rows of ComponentTable2008Row
// (9672 bytes), into dest; the caller provides at least 9672 bytes.
void LoadLibraryDataDLL(unsigned char* dest);
TYPE_DATA_ALL_DLL* LoadDataBeginDLL();
void FreeMemDLL();
}
