// The checks of a run's input: they read the composition records the input
// assembly wrote into the record's input stream and decide whether a
// calculation may run. The component checks also fill LibraryIndex (component
// to component-table row) and GsoIndex (component to reference-gas entry).
#pragma once

#include <array>
#include <vector>

#include "korvel/calc_record.h"
#include "korvel/input_records.h"
#include "runs/frame/run_context.h"

namespace korvel::runs {

// The whole composition records of the input stream, from position 0; the
// stream position is left after the last one. A trailing partial record is
// not counted.
std::vector<TYPE_DATACHROM_COMP> ReadCompRecords(const TYPE_DATA_ALL_DLL& record);

// Equal component counts and names in every record, every component known to
// the component table, and (not for lm_CALC2) every reference-gas entry known
// and every identified component present in the reference gas.
bool TestPresentComp(RunContext& context, TYPE_DATA_ALL_DLL& record, LoadMode mode);
// Every reference-gas entry of an identified component holds a certified value.
bool TestPresentConcGrad(RunContext& context, TYPE_DATA_ALL_DLL& record, LoadMode mode);
// The value of the methane by difference is above 0 in every record; shows
// its own error box.
bool TestMethaneNotZero(RunContext& context, TYPE_DATA_ALL_DLL& record, LoadMode mode);
// The sum of every record's molar fractions lies within 98..102 %. No message.
bool TestSumConc(const TYPE_DATA_ALL_DLL& record);

// Reference-gas entry g -> the last component-table row its name matches (-1 none).
using GsoLibraryRows = std::array<int, 100>;
// The composition checks of the GOST 31371.1-2-2008 mode: the first three
// steps of TestPresentComp without status bits; GsoIndex from the first
// reference-gas entry of the component's row (-1 none, which is no error).
bool TestPresentComp_12(RunContext& context, TYPE_DATA_ALL_DLL& record, GsoLibraryRows& gsoLibraryRow);

}  // namespace korvel::runs
