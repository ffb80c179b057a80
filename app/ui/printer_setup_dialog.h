// The printer set-up of "Настройка печати...": Qt's print dialog, which
// chooses the printer and its page, captioned as a set-up and accepted with
// "ОК", since nothing is printed from it.
#pragma once

#include <QPrintDialog>

namespace korvel::ui {

class PrinterSetUpDialog final : public QPrintDialog {
public:
    explicit PrinterSetUpDialog(QPrinter& printer, QWidget* parent = nullptr);
};

}  // namespace korvel::ui
