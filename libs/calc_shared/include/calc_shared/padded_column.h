// A column of a composition (one value per component) handed to the property
// routines, which read one entry per component of the input records: at
// least 100 entries, the ones past the column 0.
#pragma once

#include <span>
#include <vector>

namespace korvel::composition {

// The values followed by zeros up to 100 entries; a longer column as it is.
std::vector<double> PaddedColumn(std::span<const double> values);

}  // namespace korvel::composition
