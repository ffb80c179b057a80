// The printer set-up dialog of "Настройка печати...": captioned as a set-up,
// its accept button does not say it prints.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QPrinter>
#include <QPushButton>

#include "ui/printer_setup_dialog.h"

namespace korvel::test {
namespace {

TEST(PrinterSetUp, IsCaptionedAsASetUp)
{
    QPrinter printer;
    ui::PrinterSetUpDialog dialog(printer);
    dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Настройка печати");
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    int acceptButtons = 0;
    for (QAbstractButton* button : buttons->buttons()) {
        if (buttons->buttonRole(button) != QDialogButtonBox::AcceptRole) continue;
        ++acceptButtons;
        EXPECT_EQ(button->text().toStdString(), "ОК");
    }
    EXPECT_EQ(acceptButtons, 1);
    dialog.reject();
}

}  // namespace
}  // namespace korvel::test
