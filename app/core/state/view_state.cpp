// Saving the main window's view state.
#include "core/state/view_state.h"

namespace korvel::core {

void SaveViewState(InstrumentState& state, const MainViewState& view)
{
    // A run's take is stored, or none when it exceeds capacity: page 4 with 15 selected takes 15
    // (limit 30), which is more than its 10, so the count is 0.
    for (int page = 0; page < kChromPageCount; ++page)
        StoreSelection(state, page, TakenSelection(page, view.Selected[page]));
    // Any other ActivePage leaves LastPage as it was stored.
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
