// The stored list selections and folders of the six chromatogram pages in an
// InstrumentState: a count and an array of item indices per page, and the
// page's folder. The block is packed, so the entries are reached through
// their byte offsets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/state/state_record.h"

namespace korvel::core {

constexpr int kChromPageCount = 6;

// Number of entries a page's stored selection holds: 10 or 100.
std::size_t StoredSelectionCapacity(int page);

// The most chromatograms a run of the page takes from its list: what the
// page's stored selection holds, but 30 for the primary calibration (page
// 4), whose stored selection holds only 10.
std::size_t PageSelectionLimit(int page);

// The items a run of the page takes of its list (`selected`: whether each
// item is selected, in item order): the selected ones in item order, at
// most PageSelectionLimit of them.
std::vector<std::size_t> TakenSelection(int page, const std::vector<bool>& selected);

// Stores `items` as the page's selection. A selection larger than the stored
// one holds is stored as none (count 0), so that no part of it is ever
// restored as a selection the user did not make.
void StoreSelection(InstrumentState& state, int page, const std::vector<std::size_t>& items);

std::int32_t StoredSelectionCount(const InstrumentState& state, int page);
void SetStoredSelectionCount(InstrumentState& state, int page, std::int32_t count);
std::int32_t StoredSelectionEntry(const InstrumentState& state, int page, std::size_t index);
void SetStoredSelectionEntry(InstrumentState& state, int page, std::size_t index, std::int32_t value);

// The chromatogram folder of page 0..5 (FolderCalc ... FolderLineDet), a
// code-page-1251 text; a longer text is cut to the field.
std::string_view PageFolder(const InstrumentState& state, int page);
void SetPageFolder(InstrumentState& state, int page, std::string_view folder);

}  // namespace korvel::core
