// core/tables/: the component tables copied from the libraries, the
// synonyms of component names and the reference page of a table.
//
// The program's component tables: the two library tables copied out of
// Tarnwick and Tarnwick2020B at start, and the seven per-method copies in
// which ComponentGroupCode holds the component's 1-based place in the list of
// components that the method measures (0 = not measured). Built once at start
// and never written afterwards; every calculation gets pointers into them.
#pragma once

#include <array>
#include <cstdint>

#include "korvel/component_tables.h"

namespace korvel::core {

using Table2008 = std::array<ComponentTable2008Row, kComponentTable2008Rows>;
using Table2021 = std::array<ComponentTable2021Row, kComponentTable2021Rows>;

// The program keeps one set (about 77 KB, so on the heap) from start to end.
struct ComponentTables {
    Table2008 ComponentTable2008{};
    Table2021 ComponentTable2021{};
    // GOST 31371.7-2020 methods A, B and C (TypeCalc 2, 3, 4) with the 2008 data.
    Table2008 MethodComponentTable2008A{};
    Table2008 MethodComponentTable2008B{};
    Table2008 MethodComponentTable2008C{};
    // GOST 31371.7-2008 and GOST 31371.1-2-2008 (TypeCalc 0, 1) with the 2021 data:
    // the 18 groups of GOST 31371.7-2008.
    Table2021 MethodComponentTable2021Rules2008{};
    Table2021 MethodComponentTable2021A{};
    Table2021 MethodComponentTable2021B{};
    Table2021 MethodComponentTable2021C{};
};

// Copies ComponentTable2008 and ComponentTable2021 out of the two libraries.
void LoadLibraryComponentTables(ComponentTables& tables);
// Makes the seven method copies from the two library tables.
void BuildMethodComponentTables(ComponentTables& tables);

// One measured component of the GOST 31371.7-2020 methods: its table row and
// its place in the lists of methods A, B and C (0 = not measured).
struct MethodOrderEntry {
    std::uint8_t Row;
    std::array<std::uint8_t, 3> Code;
};
// A table row and its GOST 31371.7-2008 group.
struct RowGroupEntry {
    std::uint8_t Row;
    std::uint8_t Code;
};

// The order of the 2020 methods in the 2008 table ("C6+", "C7+", "C8+" at
// rows 59..61) and in the 2021 table (the same components at rows 61..63).
extern const std::array<MethodOrderEntry, 20> OrderTable2008;
extern const std::array<MethodOrderEntry, 20> OrderTable2021;
// The GOST 31371.7-2008 groups of the 2021 table's rows; rows 64 and 65
// ("C9+", "C10+") are not in it.
extern const std::array<RowGroupEntry, 25> OrderTable2021Rules2008;

// Whether the GOST 31369-2021 data and the 66-row table apply: always for
// the 2020 rules (TypeCalc 2..4), for the 2008 rules (0, 1) when the
// GOST 31369-2021 option of the common settings is on.
bool Use2021Library(int typeCalc, bool gost31369Option2021);
// Rows of the table in use: 66 with the 2021 data, else 62.
constexpr int LibraryRowCount(bool use2021Library)
{
    return use2021Library ? kComponentTable2021Rows : kComponentTable2008Rows;
}

// The tables a calculation gets: TYPE_DATA_ALL_DLL.Library and TYPE_OTHER_DLL.Library2021.
struct CalcTables {
    ComponentTable2008Row* Library;
    ComponentTable2021Row* Library2021;
};
// By TypeCalc: 2, 3, 4 the copies of method A, B, C; 0, 1 (and any other
// value) ComponentTable2008 itself with the 2021 copy of the 2008 rules.
CalcTables TablesForTypeCalc(ComponentTables& tables, int typeCalc);

// Whether the current rules measure the component of row `row` of the table
// in use (62 or 66 rows by Use2021Library): its code in the table the rules
// read is not zero.
bool IsMeasuredComponent(const ComponentTables& tables, int typeCalc, bool gost31369Option2021, int row);

}  // namespace korvel::core
