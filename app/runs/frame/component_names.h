// The name test of a run: a component name matches row r of the run's
// component table (the GOST 31369-2021 table under the 2021 data, else the
// GOST 31369-2008 table) when it equals the row's name or the row's synonym,
// compared without regard to letter case (code page 1251).
#pragma once

#include <string_view>

#include "korvel/calc_input.h"
#include "korvel/calc_record.h"

namespace korvel::runs {

// Row of methane in both tables; helium, neon and argon in the 2021 table.
constexpr int kMethaneRow = 0;
constexpr int kHeliumRow2021 = 48;
constexpr int kNeonRow2021 = 49;
constexpr int kArgonRow2021 = 50;

class ComponentNames {
public:
    // The table and synonyms the record points to (LibraryCount rows).
    ComponentNames(const TYPE_DATA_ALL_DLL& record, const TYPE_OTHER_DLL& other, bool use2021);

    int RowCount() const { return table_.RowCount(); }
    // The name test against one row; false for a row outside the table.
    bool Matches(std::string_view name, int row) const { return table_.NameMatches(row, name); }
    // The first row the name matches, -1 none.
    int FirstRow(std::string_view name) const { return table_.FindRow(name); }
    // The row whose own name is `cp1251Name` (case-insensitive), -1 none.
    int RowNamed(std::string_view cp1251Name) const;

    // Rows of nitrogen, oxygen and water by their names ("Азот", "Кислород", "Вода").
    int NitrogenRow() const { return nitrogenRow_; }
    int OxygenRow() const { return oxygenRow_; }
    int WaterRow() const { return waterRow_; }

private:
    ComponentTableView table_;
    int nitrogenRow_;
    int oxygenRow_;
    int waterRow_;
};

}  // namespace korvel::runs
