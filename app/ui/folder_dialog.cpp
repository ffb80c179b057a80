#include "ui/folder_dialog.h"

#include "ui/qt_language.h"

namespace korvel::ui {

FolderDialog::FolderDialog(const QString& title, const QString& preselected, QWidget* parent)
    : QFileDialog(parent, title)
{
    // Qt's own dialog: a desktop's dialog would offer a new folder anyway.
    setOption(QFileDialog::DontUseNativeDialog);
    ShowFileDetailsInDefaultLocale(*this);
    setOption(QFileDialog::ShowDirsOnly);
    setOption(QFileDialog::ReadOnly);
    setFileMode(QFileDialog::Directory);
    setDirectory(preselected);
}

}  // namespace korvel::ui
