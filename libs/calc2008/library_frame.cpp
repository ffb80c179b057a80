// Tarnwick's frame: the one current calculation record that the
// parameterless exports work on, its allocator and its release.
#include "korvel/calc_record.h"
#include "korvel/export.h"

namespace {

TYPE_DATA_ALL_DLL* DataAllDLL = nullptr;

}  // namespace

KORVEL_EXPORT TYPE_DATA_ALL_DLL* LoadDataBeginDLL()
{
    DataAllDLL = korvel::AllocateCalcRecord();
    return DataAllDLL;
}

// Releases the current record; without one (never allocated, or released
// already) it does nothing.
KORVEL_EXPORT void FreeMemDLL()
{
    korvel::ReleaseCalcRecord(DataAllDLL);
    DataAllDLL = nullptr;
}
