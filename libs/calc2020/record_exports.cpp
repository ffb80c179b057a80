// The allocator and release function of a GOST 31371.7-2020 library: the
// library's one current record, released by the same library that made it.
#include "korvel/calc_record.h"
#include "korvel/export.h"
#include "method_build.h"

namespace {

TYPE_DATA_ALL_DLL* DataAllDLL = nullptr;

}  // namespace

KORVEL_EXPORT TYPE_DATA_ALL_DLL* KORVEL_METHOD_EXPORT(LoadDataBegin2020, DLL)()
{
    DataAllDLL = korvel::AllocateCalcRecord();
    return DataAllDLL;
}

// Releases the last record this library allocated; a release with no record
// outstanding does nothing.
KORVEL_EXPORT void KORVEL_METHOD_EXPORT(FreeMem2020, DLL)()
{
    korvel::ReleaseCalcRecord(DataAllDLL);
    DataAllDLL = nullptr;
}
