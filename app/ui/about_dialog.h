// The about box: the program's picture, title, version and build date. It
// opens where it was last closed (placement slot 2, position only).
#pragma once

#include <QDialog>

#include "core/state/state_record.h"

namespace korvel::ui {

class TForm_About final : public QDialog {
public:
    TForm_About(InstrumentState& state, QWidget* parent = nullptr);

private:
    void FormCreate();
    void FormClose();

    InstrumentState& state_;
};

}  // namespace korvel::ui
