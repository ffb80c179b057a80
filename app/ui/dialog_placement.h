// Where the program's windows open: each dialog restores its position from
// its placement slot of the instrument's state when it opens and stores it
// there when it closes; the main window does the same with its size and
// state. A slot keeps where a window's own area is (Qt's geometry), never
// its frame: a frame position only asks the window manager to put the
// frame's corner there, and one that keeps the window's own area where it
// was asked puts the frame a title bar higher, so reading the frame back
// would open the window a title bar higher each time. A position without
// the frame is one that window managers keep as asked.
#pragma once

#include <QWidget>

#include "core/state/state_record.h"
#include "core/state/window_placement.h"

namespace korvel::ui {

// Where the window's own area is, and its size, with `state`.
core::WindowPlacement WindowAreaPlacement(const QWidget& window, std::uint8_t state = core::kWindowNormal);
// Puts the window's own area at the placement's position, with its size
// when `withSize`; otherwise the size stays the window's own, and one not
// sized yet still takes its natural size when shown.
void PlaceWindowArea(QWidget& window, const core::WindowPlacement& placed, bool withSize);

// Moves the dialog to the stored position of `slot` (centred when none is
// stored or it lies beyond the screen); the size stays the dialog's own.
void RestoreDialogPosition(QWidget& dialog, const InstrumentState& state, int slot);
// Stores where the dialog is into `slot`.
void SaveDialogPosition(const QWidget& dialog, InstrumentState& state, int slot);

}  // namespace korvel::ui
