// Exports of the GOST 31371.7-2008 library Tarnwick.
#pragma once

#include "korvel/calc_record.h"

extern "C" {
TYPE_DATA_ALL_DLL* LoadDataBeginDLL();
void FreeMemDLL();
}
