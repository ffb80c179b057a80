// The normative row of a component: its table row's ComponentGroupCode g
// (1-based; 0 = no normative data) names row g - 1 of a method's normative
// tables.
#pragma once

#include <cstddef>

namespace korvel {

// Row code - 1 of tables of rowCount rows; -1 for code 0 or a code past the tables.
constexpr int NormativeRowOfCode(int code, std::size_t rowCount)
{
    return code >= 1 && static_cast<std::size_t>(code) <= rowCount ? code - 1 : -1;
}

}  // namespace korvel
