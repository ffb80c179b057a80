// The allocation and release of a calculation record, shared by the
// allocators of every calculation library.
#include <new>

#include "korvel/calc_record.h"
#include "korvel/input_records.h"
#include "korvel/memory_stream.h"

namespace korvel {

TYPE_DATA_ALL_DLL* AllocateCalcRecord()
{
    auto* record = new TYPE_DATA_ALL_DLL{};
    record->Gso = new TYPE_DATA_GSO{};
    record->InputStream = new MemoryStream;
    record->ReportStream = new MemoryStream;
    return record;
}

void ReleaseCalcRecord(TYPE_DATA_ALL_DLL* record)
{
    if (record == nullptr) return;
    delete record->Gso;
    delete record->InputStream;
    delete record->ReportStream;
    delete record;
}

std::size_t ChromRecordCount(const TYPE_DATA_ALL_DLL& record)
{
    return record.InputStream ? record.InputStream->Size() / sizeof(TYPE_DATACHROM_COMP) : 0;
}

}  // namespace korvel
