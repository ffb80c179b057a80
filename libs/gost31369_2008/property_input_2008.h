// What the GOST 31369-2008 property worker reads from a calculation record:
// the chromatogram records, the table row of every component and the
// reference conditions, checked once so that the worker never reads outside
// an array.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "korvel/calc_record.h"
#include "korvel/component_tables.h"
#include "korvel/input_records.h"
#include "reference_conditions_2008.h"

namespace korvel::gost31369_2008 {

struct PropertyInput2008 {
    std::vector<TYPE_DATACHROM_COMP> Records;  // at least one
    int CompCount;                             // components of the first record
    int ChromCompCount;                        // measured components come first, additional ones after
    std::vector<int> TableRow;                 // table row of each component (LibraryIndex); -1 none
    std::vector<const ComponentTable2008Row*> Rows;  // and the row itself
    const ComponentTable2008Row* MethaneRow;   // table row 0: the reference of methane by difference
    ReferenceConditions2008 Conditions;
    int MethaneIndex;  // MethaneIndexOf the record's: an index outside the components is no methane

    bool MethaneByDifference() const { return MethaneIndex >= 0; }
    bool IsAdditional(int i) const { return i >= ChromCompCount; }
    std::string_view Name(int i) const;
};

// What becomes of a component without a table row (LibraryIndex < 0).
enum class RowlessComponent {
    Refused,      // the whole input is refused
    EmptyRow,     // it takes an all-zero row and TableRow -1: it adds nothing to the values
};

// The worker's input from the record; none when the record holds no
// chromatogram, its counts, table indices or reference conditions are out of
// range, or it has no table.
std::optional<PropertyInput2008> ReadPropertyInput2008(const TYPE_DATA_ALL_DLL& data,
                                                       RowlessComponent rowless = RowlessComponent::Refused);

}  // namespace korvel::gost31369_2008
