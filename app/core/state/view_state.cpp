// Saving the main window's view state.
#include "core/state/view_state.h"

namespace korvel::core {

void SaveViewState(InstrumentState& state, const MainViewState& view)
{
    for (int page = 0; page < kChromPageCount; ++page) {
        const std::vector<bool>& selected = view.Selected[page];
        const std::size_t capacity = StoredSelectionCapacity(page);
        std::size_t count = 0;
        for (std::size_t item = 0; item < selected.size() && count < capacity; ++item) {
            if (selected[item]) SetStoredSelectionEntry(state, page, count++, static_cast<std::int32_t>(item));
        }
        SetStoredSelectionCount(state, page, static_cast<std::int32_t>(count));
    }
    if (view.ActivePage >= 0 && view.ActivePage < kMainPageCount)
        state.LastPage = static_cast<std::uint8_t>(view.ActivePage);
    state.SplitCalc = view.PanelHeights[0];
    state.SplitCalc2 = view.PanelHeights[1];
    state.SplitGrad = view.PanelHeights[2];
    state.SplitAccuracy = view.PanelHeights[3];
    state.SplitFirstGrad = view.PanelHeights[4];
    state.SplitLineDet = view.PanelHeights[5];
}

}  // namespace korvel::core
