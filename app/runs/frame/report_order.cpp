/*
 * Permutes a block of report rows in place. It copies the block out, ranks each row by where its
 * table row stands in `order`, and stable-sorts the row indices by that rank. It then writes the
 * whole block back in the new order.
 */
#include "runs/frame/report_order.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <numeric>
#include <vector>

namespace korvel::runs {

void ReorderReportRows(MemoryStream& stream, const ReportRowBlock& block, std::span<const std::int32_t> tableRows,
                       std::span<const std::int32_t> order)
{
    // An empty or zero-width block leaves the stream as it is, and so does a failed read, since
    // nothing is written before it.
    if (block.RowCount <= 0 || block.RowSize == 0) return;
    const auto count = static_cast<std::size_t>(block.RowCount);
    const std::size_t bytes = count * block.RowSize;
    std::vector<std::uint8_t> snapshot(bytes);
    if (!stream.ReadAt(block.FirstRow, snapshot.data(), bytes)) return;

    // The sort key of row i: its table row's position in `order`, unlisted rows last.
    constexpr std::size_t kUnlisted = std::numeric_limits<std::size_t>::max();
    std::vector<std::size_t> key(count, kUnlisted);
    // Rows past the end of tableRows, and negative entries such as the -1 terminators, keep the
    // unlisted key. Example: order {0,1,2,4,3} and tableRows {3,0,9} give keys {4,0,max}, so the
    // rows are written as 1,0,2.
    for (std::size_t i = 0; i < count && i < tableRows.size(); ++i) {
        if (tableRows[i] < 0) continue;
        const auto listed = std::find(order.begin(), order.end(), tableRows[i]);
        if (listed != order.end()) key[i] = static_cast<std::size_t>(listed - order.begin());
    }
    std::vector<std::size_t> rows(count);
    std::iota(rows.begin(), rows.end(), std::size_t{0});
    // The stable sort keeps rows with equal keys, all unlisted ones included, in their stream
    // order.
    std::stable_sort(rows.begin(), rows.end(), [&key](std::size_t a, std::size_t b) { return key[a] < key[b]; });

    std::vector<std::uint8_t> reordered(bytes);
    for (std::size_t q = 0; q < count; ++q)
        std::memcpy(reordered.data() + q * block.RowSize, snapshot.data() + rows[q] * block.RowSize, block.RowSize);
    stream.WriteAt(block.FirstRow, reordered.data(), bytes);
}

}  // namespace korvel::runs
