// What every calculation that writes a report shares: reading records out of
// a stream that may be short, the certified value of a component's
// reference-gas row, number cells and remark slots.
#pragma once

#include <cstddef>
#include <string_view>

#include "korvel/calc_record.h"
#include "korvel/memory_stream.h"
#include "korvel/name_list.h"

namespace korvel {

// Copies `size` bytes at `offset` of the stream into `out`, as far as the
// stream holds them; the rest of `out` is zero. A null stream gives zeros.
void ReadZeroFilled(const MemoryStream* stream, std::size_t offset, void* out, std::size_t size);

template <class Record>
Record ReadZeroFilled(const MemoryStream* stream, std::size_t offset)
{
    Record record;
    ReadZeroFilled(stream, offset, &record, sizeof record);
    return record;
}

// The certified molar fraction of component i in the first reference gas;
// false when the component has no row in the gas (no gas, GsoIndex < 0 or
// past Count).
bool GasConc(const TYPE_DATA_ALL_DLL& data, int i, double* conc);

// The significant digits of the report numbers: NumDigit when DigitNoGost is
// 1 and NumDigit is positive, else 4.
int ReportDigits(const TYPE_DATA_ALL_DLL& data);

// A number cell: FloatToStrDigits(digits, x); " -" for a value that is not finite.
void DigitsCell(char (&cell)[15], int digits, double x);

// The text of a cell that is not computed.
inline constexpr char kNoValue[] = " -";
// Whether a cell shows no number: its value is not computed, not finite, or
// too wide for the cell.
bool ShowsNoNumber(const char (&cell)[15]);

// The number of a cell into which `value` was written: the cell's text read
// back (the value as its text rounds it), or `value` itself where the cell is
// too narrow for it and shows " -".
double ShownNumber(const char (&cell)[15], double value);

// A remark list: the prefix (UTF-8, stored in CP1251) and names joined by ", ".
NameList RemarkList(std::string_view prefixUtf8);
// Writes the list into a 300-byte slot, cut to 299 characters; the slot stays
// all zero when no name was added.
void WriteRemark(char (&slot)[300], const NameList& list);

}  // namespace korvel
