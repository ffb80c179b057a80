// Qt's own texts in the program's language: the standard buttons, boxes and
// dialogs of Qt read Russian like the program's own widgets. The C
// library's locale and the environment are left as they are: the program's
// own numbers keep their format settings, and the programs it starts get
// the user's environment.
#pragma once

class QCoreApplication;
class QFileDialog;

namespace korvel::ui {

// Installs Qt's Russian translations (the installed Qt translation files)
// into the application and makes Russian the default locale of Qt's
// widgets: dates, month names, the separators of the date and number editors.
void UseRussianForQt(QCoreApplication& application);

// Qt's file list takes its sizes and dates from the machine's locale; the
// dialog shows them in the default locale instead ("8,72 кБ",
// "13.12.2026 06:40"), as the rest of the window does, and a folder's type
// in Russian. Call before the dialog is first shown.
void ShowFileDetailsInDefaultLocale(QFileDialog& dialog);

}  // namespace korvel::ui
