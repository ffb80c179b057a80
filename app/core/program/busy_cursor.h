// The busy cursor around long work, such as the scan of a chromatogram
// folder. The window installs how the cursor is shown; without a window
// (automatic processing, tests) nothing is shown.
#pragma once

namespace korvel::core {

enum class CursorShape { Default, AppStarting };

class CursorDisplay {
public:
    virtual ~CursorDisplay() = default;
    virtual CursorShape Current() const = 0;
    virtual void Show(CursorShape shape) = 0;
};

// Installs the display (nullptr: none).
void SetCursorDisplay(CursorDisplay* display);

// Shows the cursor of an application that is starting.
void ShowBusyCursor();
// Keeps the current cursor, then shows the busy one. The pair does not nest:
// a second Begin keeps the busy cursor as the one to restore.
void BeginBusyCursor();
// Shows the cursor kept by BeginBusyCursor.
void EndBusyCursor();

}  // namespace korvel::core
