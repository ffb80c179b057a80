// A composition column padded for the property routines.
#include "calc_shared/padded_column.h"

#include <algorithm>
#include <cstddef>

namespace korvel::composition {
namespace {

// The most components an input record holds.
constexpr std::size_t kMaxComponents = 100;

}  // namespace

std::vector<double> PaddedColumn(std::span<const double> values)
{
    std::vector<double> padded(std::max(values.size(), kMaxComponents));
    std::copy(values.begin(), values.end(), padded.begin());
    return padded;
}

}  // namespace korvel::composition
