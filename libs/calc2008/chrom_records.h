// The chromatogram records of a calculation's input stream, and the counts of
// a record and of the tables it refers to, each kept inside its array so that
// a wrong count in a record never leads to a read past the end.
#pragma once

#include <vector>

#include "korvel/calc_record.h"
#include "korvel/input_records.h"

namespace korvel::calc2008 {

// Every whole TYPE_DATACHROM_COMP record of the input stream, in order; none
// when the record has no input stream.
std::vector<TYPE_DATACHROM_COMP> ReadChromRecords(const TYPE_DATA_ALL_DLL& data);

// CompCount of a chromatogram record, within 0..100.
int ComponentCount(const TYPE_DATACHROM_COMP& record);
// ChromCompCount of a chromatogram record, within 0..ComponentCount.
int ChromComponentCount(const TYPE_DATACHROM_COMP& record);
// Count of the reference gas block, within 0..100; 0 without a block.
int GasComponentCount(const TYPE_DATA_ALL_DLL& data);
// LibraryCount within the rows of a GOST 31369-2008 table (0..62); 0 without a table.
int TableRowCount(const TYPE_DATA_ALL_DLL& data);

}  // namespace korvel::calc2008
