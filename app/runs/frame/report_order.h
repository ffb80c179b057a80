// The customer's row order of a composition report (passport type 4): the
// components the customer's table lists come first, in the table's order,
// then the others in the order of the calculation. The rows are permuted in
// place in the report stream; none is doubled or lost.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "korvel/memory_stream.h"

namespace korvel::runs {

// Rows of the GOST 31369-2021 component table in the customer's order, per
// method of GOST 31371.7-2020; -1 ends the list.
inline constexpr std::array<std::int32_t, 20> ReportOrder2020A = {0,  1,  2,  4,  3,  6,  5,  7,  8,  13,
                                                                   14, 34, 35, 53, 48, 40, 52, 51, 38, -1};
inline constexpr std::array<std::int32_t, 20> ReportOrder2020B = {0,  1,  2,  4,  3,  6,  5,  7,  61, 53,
                                                                   48, 40, 52, 51, -1, -1, -1, -1, -1, -1};
inline constexpr std::array<std::int32_t, 20> ReportOrder2020C = {0,  1,  2,  4,  3,  6,  5,  7,  8,  61,
                                                                   13, 14, 34, 35, 53, 48, 40, 52, 51, 38};

// Rows of the GOST 31369-2008 component table (the same rows in the
// GOST 31369-2021 table) in the customer's order of the 2008 rules; the
// GOST 31371.1-2-2008 composition always stores its rows in this order.
inline constexpr std::array<std::int32_t, 18> ReportOrder2008 = {0,  1,  2,  4,  3,  6,  5,  7,  8,
                                                                  13, 14, 34, 35, 53, 48, 40, 52, 51};

// Where the component rows lie in a report stream.
struct ReportRowBlock {
    std::size_t FirstRow;  // position of row 0
    std::size_t RowSize;
    int RowCount;
};

// Reorders the rows of `block`: row i belongs to table row tableRows[i]
// (TYPE_DATA_ALL_DLL.LibraryIndex); the rows whose table row is in `order`
// come first, by their position in `order` (rows of the same table row in
// their own order), then the other rows in their own order. A block the
// stream does not hold whole is left alone.
void ReorderReportRows(MemoryStream& stream, const ReportRowBlock& block, std::span<const std::int32_t> tableRows,
                       std::span<const std::int32_t> order);

}  // namespace korvel::runs
