// Exports of the GOST 31371.7-2020 libraries Tarnwick2020A, Tarnwick2020B and Tarnwick2020C.
#pragma once

#include "korvel/calc_record.h"

extern "C" {
TYPE_DATA_ALL_DLL* LoadDataBegin2020ADLL();
TYPE_DATA_ALL_DLL* LoadDataBegin2020BDLL();
TYPE_DATA_ALL_DLL* LoadDataBegin2020CDLL();
void FreeMem2020ADLL();
void FreeMem2020BDLL();
void FreeMem2020CDLL();
}
