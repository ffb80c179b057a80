// Inputs of the GOST 31371.7-2020 library tests, built the way the program
// builds them: a calculation record from an allocator, the method copies of
// the component tables (the library tables with each measured component's
// place in the method's list as its group code), reference gases and
// chromatogram records.
#pragma once

#include <string>
#include <vector>

#include "composition_sample.h"
#include "korvel/calc_record.h"
#include "korvel/component_tables.h"
#include "korvel/cp1251.h"
#include "korvel/input_records.h"
#include "korvel/memory_stream.h"
#include "tarnwick.h"
#include "tarnwick2020.h"

namespace korvel::test {

// A component's table row and its code in the method's list.
struct RowCode {
    int row;
    int code;
};

// Method C's list: the 2021 table row of each measured component and its code.
inline const std::vector<RowCode> kMethodC2021 = {
    {0, 1},   {1, 2},   {2, 3},   {4, 4},   {3, 5},   {6, 6},   {5, 7},   {7, 8},   {8, 9},   {61, 10},
    {62, 11}, {63, 12}, {34, 13}, {35, 14}, {53, 15}, {48, 16}, {40, 17}, {52, 18}, {51, 19}, {38, 20},
};

// A library table with every code 0 except those given.
template <class Row>
std::vector<Row> WithCodes(std::vector<Row> rows, const std::vector<RowCode>& codes)
{
    for (Row& row : rows) row.ComponentGroupCode = 0;
    for (const RowCode& entry : codes) rows[entry.row].ComponentGroupCode = static_cast<std::uint8_t>(entry.code);
    return rows;
}

inline std::vector<ComponentTable2021Row> LibraryTable2021()
{
    std::vector<ComponentTable2021Row> rows(kComponentTable2021Rows);
    LoadLibraryData2021DLL(reinterpret_cast<unsigned char*>(rows.data()));
    return rows;
}

inline std::vector<ComponentTable2008Row> LibraryTable2008()
{
    std::vector<ComponentTable2008Row> rows(kComponentTable2008Rows);
    LoadLibraryDataDLL(reinterpret_cast<unsigned char*>(rows.data()));
    return rows;
}

}  // namespace korvel::test
