// Window positions in the placement slots.
#include "ui/dialog_placement.h"

#include <QGuiApplication>
#include <QScreen>

namespace korvel::ui {

core::WindowPlacement WindowAreaPlacement(const QWidget& window, std::uint8_t state)
{
    const QRect area = window.geometry();
    return {area.y(), area.x(), area.height(), area.width(), state};
}

void PlaceWindowArea(QWidget& window, const core::WindowPlacement& placed, bool withSize)
{
    // Unlike move(), setGeometry() places the window's own area; it also
    // marks the size as chosen, which only `withSize` means.
    const bool sized = window.testAttribute(Qt::WA_Resized);
    window.setGeometry(placed.Left, placed.Top, withSize ? placed.Width : window.width(),
                       withSize ? placed.Height : window.height());
    if (!withSize) window.setAttribute(Qt::WA_Resized, sized);
}

void RestoreDialogPosition(QWidget& dialog, const InstrumentState& state, int slot)
{
    const QSize screen = QGuiApplication::primaryScreen()->availableSize();
    const core::WindowPlacement placed = core::RestoreWindowPlacement(state, slot, false, WindowAreaPlacement(dialog),
                                                                      {screen.width(), screen.height()});
    PlaceWindowArea(dialog, placed, false);
}

void SaveDialogPosition(const QWidget& dialog, InstrumentState& state, int slot)
{
    core::SaveWindowPlacement(state, slot, WindowAreaPlacement(dialog));
}

}  // namespace korvel::ui
