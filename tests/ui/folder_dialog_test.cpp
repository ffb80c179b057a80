// The chromatogram-folder dialog offers no way to make a new folder.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>

#include "temp_folder.h"
#include "ui/folder_dialog.h"

namespace korvel::test {
namespace {

TEST(FolderDialog, OffersNoNewFolder)
{
    TempFolder folder;
    ui::FolderDialog dialog(QString::fromUtf8("Выберите папку"), QString::fromStdString(folder.Dir()));
    dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(dialog.fileMode(), QFileDialog::Directory);
    auto* newFolder = dialog.findChild<QAbstractButton*>("newFolderButton");
    ASSERT_NE(newFolder, nullptr);
    EXPECT_FALSE(newFolder->isVisible() && newFolder->isEnabled());
    dialog.reject();
}

}  // namespace
}  // namespace korvel::test
