// Reading the chromatogram records of the input stream and bounding the
// counts that index their arrays.
#include "chrom_records.h"

#include <algorithm>
#include <iterator>

#include "korvel/component_tables.h"
#include "korvel/memory_stream.h"

namespace korvel::calc2008 {
namespace {

// Takes the count by value: the fields of the packed records may be misaligned.
int Bounded(std::int32_t count, int max) { return std::clamp<int>(count, 0, max); }

}  // namespace

std::vector<TYPE_DATACHROM_COMP> ReadChromRecords(const TYPE_DATA_ALL_DLL& data)
{
    std::vector<TYPE_DATACHROM_COMP> records(ChromRecordCount(data));
    for (std::size_t k = 0; k < records.size(); ++k)
        data.InputStream->ReadRecord(k * sizeof(TYPE_DATACHROM_COMP), records[k]);
    return records;
}

int ComponentCount(const TYPE_DATACHROM_COMP& record)
{
    return Bounded(record.CompCount, static_cast<int>(std::size(record.Conc)));
}

int ChromComponentCount(const TYPE_DATACHROM_COMP& record)
{
    return Bounded(record.ChromCompCount, ComponentCount(record));
}

int GasComponentCount(const TYPE_DATA_ALL_DLL& data)
{
    if (data.Gso == nullptr) return 0;
    return Bounded(data.Gso->Count, static_cast<int>(std::size(data.Gso->Conc)));
}

int TableRowCount(const TYPE_DATA_ALL_DLL& data)
{
    if (data.Library == nullptr) return 0;
    return Bounded(data.LibraryCount, kComponentTable2008Rows);
}

}  // namespace korvel::calc2008
