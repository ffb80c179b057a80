// The chromatogram-folder dialog: folders only, and no new folder can be
// made from it (the folders come from the chromatography system).
#pragma once

#include <QFileDialog>

namespace korvel::ui {

class FolderDialog final : public QFileDialog {
public:
    // `title` and `preselected` are UTF-8.
    FolderDialog(const QString& title, const QString& preselected, QWidget* parent = nullptr);
};

}  // namespace korvel::ui
