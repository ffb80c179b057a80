// Where the program's dialogs open: each restores its position from its
// placement slot of the instrument's state when it opens and stores it
// there when it closes.
#pragma once

#include <QWidget>

#include "core/state/state_record.h"

namespace korvel::ui {

// Moves the dialog to the stored position of `slot` (centred when none is
// stored or it lies beyond the screen); the size stays the dialog's own.
void RestoreDialogPosition(QWidget& dialog, const InstrumentState& state, int slot);
// Stores where the dialog is into `slot`.
void SaveDialogPosition(const QWidget& dialog, InstrumentState& state, int slot);

}  // namespace korvel::ui
