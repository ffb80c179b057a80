#include "ui/printer_setup_dialog.h"

#include <QDialogButtonBox>
#include <QPushButton>

namespace korvel::ui {

PrinterSetUpDialog::PrinterSetUpDialog(QPrinter& printer, QWidget* parent) : QPrintDialog(&printer, parent)
{
    // Only the printer and its settings: no page range, copies or the like.
    setOptions({});
    setWindowTitle(QString::fromUtf8("Настройка печати"));
    if (auto* buttons = findChild<QDialogButtonBox*>()) {
        for (QAbstractButton* button : buttons->buttons())
            if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) button->setText(QString::fromUtf8("ОК"));
    }
}

}  // namespace korvel::ui
