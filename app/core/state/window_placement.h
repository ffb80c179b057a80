// Window placements kept in the state store, one slot per form, as plain
// data: the window layer hands in where a form is and applies what comes back.
#pragma once

#include <cstdint>

#include "core/state/state_record.h"

namespace korvel::core {

enum FormSlot : int {
    kSlotMainWindow = 0,
    kSlotSettings = 1,
    kSlotAbout = 2,
    kSlotPassport = 3,
    kSlotData31369 = 4,
};

enum WindowStateCode : std::uint8_t {
    kWindowNormal = 0,
    kWindowMaximised = 1,
    kWindowMinimised = 2,
};

struct WindowPlacement {
    std::int32_t Top = 0;
    std::int32_t Left = 0;
    std::int32_t Height = 0;
    std::int32_t Width = 0;
    std::uint8_t State = kWindowNormal;
};

struct ScreenSize {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
};

// Stores where the form is into the slot.
void SaveWindowPlacement(InstrumentState& state, int slot, const WindowPlacement& form);

// Where the form goes: `form` is where it is now (its size decides the
// centring). A normal window takes the stored position, or is centred when
// the stored top or left is 0 or the position lies beyond the screen; with
// `withSize` a stored position brings the stored size too, within the screen.
// A maximised or minimised window keeps its position and size.
WindowPlacement RestoreWindowPlacement(const InstrumentState& state, int slot, bool withSize,
                                       const WindowPlacement& form, ScreenSize screen);

}  // namespace korvel::core
