// The busy cursor and the cursor kept to restore.
#include "core/program/busy_cursor.h"

namespace korvel::core {
namespace {

CursorDisplay* gDisplay = nullptr;
CursorShape gSavedCursor = CursorShape::Default;

}  // namespace

void SetCursorDisplay(CursorDisplay* display) { gDisplay = display; }

void ShowBusyCursor()
{
    if (gDisplay != nullptr) gDisplay->Show(CursorShape::AppStarting);
}

void BeginBusyCursor()
{
    if (gDisplay != nullptr) gSavedCursor = gDisplay->Current();
    ShowBusyCursor();
}

void EndBusyCursor()
{
    if (gDisplay != nullptr) gDisplay->Show(gSavedCursor);
}

}  // namespace korvel::core
