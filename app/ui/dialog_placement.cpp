// Dialog positions in the placement slots.
#include "ui/dialog_placement.h"

#include <QGuiApplication>
#include <QScreen>

#include "core/state/window_placement.h"

namespace korvel::ui {
namespace {

core::WindowPlacement PlacementOf(const QWidget& dialog)
{
    return {dialog.y(), dialog.x(), dialog.height(), dialog.width(), core::kWindowNormal};
}

}  // namespace

void RestoreDialogPosition(QWidget& dialog, const InstrumentState& state, int slot)
{
    const QSize screen = QGuiApplication::primaryScreen()->availableSize();
    const core::WindowPlacement placed =
        core::RestoreWindowPlacement(state, slot, false, PlacementOf(dialog), {screen.width(), screen.height()});
    dialog.move(placed.Left, placed.Top);
}

void SaveDialogPosition(const QWidget& dialog, InstrumentState& state, int slot)
{
    core::SaveWindowPlacement(state, slot, PlacementOf(dialog));
}

}  // namespace korvel::ui
