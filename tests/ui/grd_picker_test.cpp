// The ".grd" picker is not cramped: its preview panel widens the dialog
// instead of taking the file list's room, the list's columns and the folder
// box show their texts whole, and the preview's values read as plain text
// that cannot be edited.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTreeView>

#include "temp_folder.h"
#include "ui/grd_panel.h"
#include "ui/picker_dialog.h"

namespace korvel::test {
namespace {

ui::FilePicker GrdRequest(const std::string& folder)
{
    ui::FilePicker request;
    request.Title = "Список градуировок";
    request.Folder = folder;
    request.Filters = {"Градуировки (*.grd)"};
    return request;
}

int ListWidth(QFileDialog& dialog) { return dialog.findChild<QTreeView*>("treeView")->width(); }

// Shows the dialog and lets it lay itself out.
void Show(QFileDialog& dialog)
{
    dialog.show();
    QApplication::processEvents();
}

TEST(GrdPicker, ThePanelWidensTheDialogAndItsValuesRead)
{
    // A folder whose path fits the folder box, which then widens neither dialog.
    ui::PickerDialog plain(GrdRequest("/"));
    Show(plain);
    ui::FilePicker request = GrdRequest("/");
    auto* panel = new ui::TForm_DirGrad;
    request.Panel = panel;
    ui::PickerDialog picker(request);
    Show(picker);

    EXPECT_GE(ListWidth(picker), ListWidth(plain));
    QHeaderView* header = picker.findChild<QTreeView*>("treeView")->header();
    for (int column = 1; column < header->count(); ++column)
        EXPECT_EQ(header->sectionResizeMode(column), QHeaderView::ResizeToContents) << column;
    for (QLineEdit* field : panel->findChildren<QLineEdit*>()) {
        SCOPED_TRACE(field->objectName().toStdString());
        EXPECT_TRUE(field->isEnabled());
        EXPECT_TRUE(field->isReadOnly());
        EXPECT_EQ(field->focusPolicy(), Qt::NoFocus);
    }
    auto* comment = panel->findChild<QPlainTextEdit*>("Memo_ComGrad");
    ASSERT_NE(comment, nullptr);
    EXPECT_TRUE(comment->isEnabled());
    EXPECT_TRUE(comment->isReadOnly());
    picker.reject();
    plain.reject();
}

TEST(GrdPicker, TheFolderBoxShowsALongPathWhole)
{
    TempFolder folder;
    const std::filesystem::path grads = folder.Path() / "KorvelGas-laboratory" / "Grads" / "Grad1";
    std::filesystem::create_directories(grads);
    ui::PickerDialog picker(GrdRequest(grads.string()));
    Show(picker);
    auto* folderBox = picker.findChild<QComboBox*>("lookInCombo");
    ASSERT_NE(folderBox, nullptr);
    const QString path = folderBox->currentText();
    EXPECT_EQ(path.toStdString(), grads.string());
    // Whole, unless the dialog already takes the screen's whole width (a long temporary folder).
    const bool whole =
        folderBox->width() - folderBox->iconSize().width() > folderBox->fontMetrics().horizontalAdvance(path);
    EXPECT_TRUE(whole || picker.width() >= QGuiApplication::primaryScreen()->availableSize().width());
    picker.reject();
}

}  // namespace
}  // namespace korvel::test
