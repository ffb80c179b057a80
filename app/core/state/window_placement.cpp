// Saving and restoring window placements.
#include "core/state/window_placement.h"

#include <algorithm>

namespace korvel::core {

// The slot indexes the five parallel Place arrays, and the state is stored as given, maximised or
// minimised included.
void SaveWindowPlacement(InstrumentState& state, int slot, const WindowPlacement& form)
{
    state.PlaceTop[slot] = form.Top;
    state.PlaceLeft[slot] = form.Left;
    state.PlaceHeight[slot] = form.Height;
    state.PlaceWidth[slot] = form.Width;
    state.PlaceState[slot] = form.State;
}

WindowPlacement RestoreWindowPlacement(const InstrumentState& state, int slot, bool withSize,
                                       const WindowPlacement& form, ScreenSize screen)
{
    WindowPlacement placed = form;
    placed.State = state.PlaceState[slot];
    // For a maximised or minimised window, the form's position and size come back unchanged; any
    // other stored code becomes normal.
    if (placed.State == kWindowMaximised || placed.State == kWindowMinimised) return placed;
    placed.State = kWindowNormal;

    const std::int32_t top = state.PlaceTop[slot];
    const std::int32_t left = state.PlaceLeft[slot];
    // A top or left of 0 counts as never saved, and only the upper bounds against the screen are
    // checked.
    const bool useStored = top != 0 && left != 0 && left <= screen.Width && top <= screen.Height;
    if (!useStored) {
        // For example, a 1920x1080 screen and an 800x600 form give Top 240 and Left 560; a form
        // larger than the screen is clamped to 0.
        placed.Top = std::max(0, (screen.Height - form.Height) / 2);
        placed.Left = std::max(0, (screen.Width - form.Width) / 2);
        return placed;
    }
    placed.Top = top;
    placed.Left = left;
    const std::int32_t height = state.PlaceHeight[slot];
    const std::int32_t width = state.PlaceWidth[slot];
    // Otherwise the form's own size stays.
    if (withSize && height != 0 && width != 0) {
        placed.Height = std::min(height, screen.Height);
        placed.Width = std::min(width, screen.Width);
    }
    return placed;
}

}  // namespace korvel::core
