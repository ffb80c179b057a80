// The stored list selections of the six chromatogram pages in an
// InstrumentState: a count and an array of item indices per page. The block
// is packed, so the entries are reached through their byte offsets.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/state_record.h"

namespace korvel::core {

constexpr int kChromPageCount = 6;

// Number of entries a page's stored selection holds: 10 or 100.
std::size_t StoredSelectionCapacity(int page);

std::int32_t StoredSelectionCount(const InstrumentState& state, int page);
void SetStoredSelectionCount(InstrumentState& state, int page, std::int32_t count);
std::int32_t StoredSelectionEntry(const InstrumentState& state, int page, std::size_t index);
void SetStoredSelectionEntry(InstrumentState& state, int page, std::size_t index, std::int32_t value);

}  // namespace korvel::core
