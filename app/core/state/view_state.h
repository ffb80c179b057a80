// The main window's view state kept in the state store: list selections,
// active page and lower panel heights, handed in as plain data.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/state/state_record.h"
#include "core/state/stored_selection.h"

namespace korvel::core {

constexpr int kMainPageCount = 7;  // the six chromatogram pages and the reference-data page

struct MainViewState {
    // Per chromatogram page 0..5: whether each list item is selected, in item order.
    std::array<std::vector<bool>, kChromPageCount> Selected;
    int ActivePage = -1;  // 0..6; any other value: none of the main pages is active
    std::array<std::int32_t, kChromPageCount> PanelHeights{};  // lower page controls of pages 0..5
};

// Stores the selected item indices of each page as a run of the page would
// take them (none when they are more than its stored selection holds), the
// active page and the panel heights.
void SaveViewState(InstrumentState& state, const MainViewState& view);

}  // namespace korvel::core
