// The passport panel of a reference-mixture file that the ".grd" picker
// shows at its right: name, number of components, unit and comment of the
// file under the cursor, read-only.
#pragma once

#include <QWidget>

#include "ui/logic/settings_pickers.h"

namespace korvel::ui {

class TForm_DirGrad final : public QWidget {
public:
    explicit TForm_DirGrad(QWidget* parent = nullptr);
    void Show(const logic::GrdPreview& preview);
};

}  // namespace korvel::ui
