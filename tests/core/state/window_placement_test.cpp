// Window placements: stored per form slot, restored within the screen.
#include <gtest/gtest.h>

#include "core/state/window_placement.h"
#include "packed_copy.h"

namespace korvel::core {
namespace {

using korvel::test::Copy;

constexpr ScreenSize kScreen{1920, 1080};
// Fields are Top, Left, Height, Width and State, the order the checks below read them. This form's
// own position and size come back wherever a case applies nothing, and its 600 by 800 size is what
// the centred cases centre.
constexpr WindowPlacement kForm{50, 60, 600, 800, kWindowNormal};  // where the form is now

// Each case saves stored, restores it with or without its size, and expects all five fields of
// expected.
struct RestoreCase {
    const char* name;
    WindowPlacement stored;
    bool withSize;
    WindowPlacement expected;
};

// Centred: top (1080 - 600) / 2 = 240, left (1920 - 800) / 2 = 560.
const RestoreCase kRestoreCases[] = {
    {"a stored left of 0 centres", {100, 0, 700, 900, kWindowNormal}, true, {240, 560, 600, 800, kWindowNormal}},
    {"a stored top of 0 centres", {0, 100, 700, 900, kWindowNormal}, true, {240, 560, 600, 800, kWindowNormal}},
    {"beyond the right edge centres", {100, 1921, 700, 900, kWindowNormal}, true,
     {240, 560, 600, 800, kWindowNormal}},
    {"beyond the bottom edge centres", {1081, 100, 700, 900, kWindowNormal}, true,
     {240, 560, 600, 800, kWindowNormal}},
    {"on the edge itself is kept", {1080, 1920, 700, 900, kWindowNormal}, true,
     {1080, 1920, 700, 900, kWindowNormal}},
    {"position and size", {100, 200, 700, 900, kWindowNormal}, true, {100, 200, 700, 900, kWindowNormal}},
    {"position only", {100, 200, 700, 900, kWindowNormal}, false, {100, 200, 600, 800, kWindowNormal}},
    {"a stored height of 0 keeps the size", {100, 200, 0, 900, kWindowNormal}, true,
     {100, 200, 600, 800, kWindowNormal}},
    {"a size larger than the screen is cut to it", {100, 200, 2000, 3000, kWindowNormal}, true,
     {100, 200, 1080, 1920, kWindowNormal}},
    {"negative positions are kept", {-20, -30, 700, 900, kWindowNormal}, true,
     {-20, -30, 700, 900, kWindowNormal}},
    {"maximised: nothing applied", {100, 200, 700, 900, kWindowMaximised}, true,
     {50, 60, 600, 800, kWindowMaximised}},
    {"minimised: nothing applied", {0, 0, 700, 900, kWindowMinimised}, true,
     {50, 60, 600, 800, kWindowMinimised}},
    {"an unknown state counts as normal", {100, 200, 700, 900, 7}, false, {100, 200, 600, 800, kWindowNormal}},
};

// Each case starts from a value-initialised state, so no earlier case leaves a placement in the
// slot.
TEST(WindowPlacement, Restore)
{
    for (const RestoreCase& c : kRestoreCases) {
        SCOPED_TRACE(c.name);
        InstrumentState state{};
        // The saved placement goes into the passport slot and is read back from the same slot, so
        // each case checks only how RestoreWindowPlacement treats the stored values against kForm
        // and kScreen.
        SaveWindowPlacement(state, kSlotPassport, c.stored);
        // withSize false keeps kForm's height and width even when a stored size exists; only the
        // position is taken.
        const WindowPlacement placed = RestoreWindowPlacement(state, kSlotPassport, c.withSize, kForm, kScreen);
        EXPECT_EQ(placed.Top, c.expected.Top);
        EXPECT_EQ(placed.Left, c.expected.Left);
        EXPECT_EQ(placed.Height, c.expected.Height);
        EXPECT_EQ(placed.Width, c.expected.Width);
        EXPECT_EQ(placed.State, c.expected.State);
    }
}

// The state is empty, so the stored top and left are 0, which makes the form passed in be centred
// on the screen.
TEST(WindowPlacement, CentringStaysOnTheScreen)
{
    InstrumentState state{};
    const WindowPlacement large{0, 0, 1201, 2000, kWindowNormal};
    const WindowPlacement odd{0, 0, 599, 801, kWindowNormal};
    // 1080 - 1201 and 1920 - 2000 are negative, so top and left stop at 0 instead of moving the
    // window off the screen.
    const WindowPlacement placedLarge = RestoreWindowPlacement(state, kSlotMainWindow, true, large, kScreen);
    EXPECT_EQ(placedLarge.Top, 0);
    EXPECT_EQ(placedLarge.Left, 0);
    const WindowPlacement placedOdd = RestoreWindowPlacement(state, kSlotMainWindow, true, odd, kScreen);
    // Integer halving: (1080 - 599) / 2 = 481 / 2 = 240, dropping the half.
    EXPECT_EQ(placedOdd.Top, 240);   // 481 / 2
    EXPECT_EQ(placedOdd.Left, 559);  // 1119 / 2
}

// Every slot has its own index in the per-slot arrays of the state.
TEST(WindowPlacement, SlotsAreSeparate)
{
    InstrumentState state{};
    // The main window uses index 0 of PlaceTop, PlaceWidth and PlaceState, and kSlotData31369 uses
    // index 4, as the checks below read them.
    SaveWindowPlacement(state, kSlotMainWindow, {10, 20, 30, 40, kWindowMaximised});
    SaveWindowPlacement(state, kSlotData31369, {11, 21, 31, 41, kWindowNormal});
    EXPECT_EQ(Copy(state.PlaceTop[0]), 10);
    EXPECT_EQ(Copy(state.PlaceWidth[0]), 40);
    EXPECT_EQ(state.PlaceState[0], kWindowMaximised);
    EXPECT_EQ(Copy(state.PlaceLeft[4]), 21);
    EXPECT_EQ(Copy(state.PlaceHeight[4]), 31);
    // Slot 2 was never saved, so it keeps the zero of the value-initialised state.
    EXPECT_EQ(Copy(state.PlaceTop[2]), 0);
}

}  // namespace
}  // namespace korvel::core
