// The icons of the main window's tool buttons and of the window itself:
// the desktop icon theme's icon of the standard name, else a simple icon
// drawn here, so that a machine without an icon theme still shows one.
#pragma once

#include <QIcon>

namespace korvel::ui {

enum class ToolGlyph { Folder, Preview, Print, Save, Refresh, Run, Settings, Passport, Journal, Help };

// The theme's icon `themeName`, else the drawn `glyph`.
QIcon ToolIcon(const char* themeName, ToolGlyph glyph);

// The program's own icon: a chromatogram's peaks.
QIcon ProgramIcon();

}  // namespace korvel::ui
