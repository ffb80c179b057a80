// Matching a component name against the rows of the component table in use:
// the row's name or its synonym, case-insensitively in code page 1251.
#pragma once

#include <string_view>

#include "korvel/calc_record.h"

namespace korvel::calc2008 {

// True when `name` (CP1251) equals the Name of table row `row` of the record's
// Library or that row's synonym in SynonymTable (an empty synonym is none).
bool NameMatchesRow(const TYPE_DATA_ALL_DLL& data, std::string_view name, int row);
// The first row of the table in use that `name` matches; -1 when none does.
int FirstMatchingRow(const TYPE_DATA_ALL_DLL& data, std::string_view name);

}  // namespace korvel::calc2008
