// The composition export of Tarnwick2020A and Tarnwick2020B. No exception
// leaves the library: a failure (memory exhausted) leaves the report as far
// as it was written.
#include "composition_ab.h"
#include "korvel/export.h"
#include "tarnwick2020.h"

KORVEL_EXPORT void KORVEL_METHOD_EXPORT(CalcControlCalc_2020, DLL)(TYPE_DATA_ALL_DLL* record, TYPE_OTHER_DLL* other)
{
    if (record == nullptr || other == nullptr) return;
    try {
        korvel::calc2020::CalcControlCalc_2020AB(*record, *other);
    } catch (...) {
    }
}
