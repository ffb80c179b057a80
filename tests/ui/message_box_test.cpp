// The program's message boxes keep a line whole while it fits: the digests
// of the calculation libraries show one a line.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

#include "core/program/library_digests.h"
#include "ui/qt_message_sink.h"

namespace korvel::test {
namespace {

TEST(MessageBox, TheDigestsShowOneALine)
{
    core::LibraryDigestTexts digests;
    for (std::string& digest : digests) digest = "0123456789abcdef0123456789abcdef";
    const std::unique_ptr<QMessageBox> box = ui::MakeMessageBox(core::LibraryDigestsMessage(digests));
    box->show();
    QApplication::processEvents();
    auto* label = box->findChild<QLabel*>("qt_msgbox_label");
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->text().contains('\r'));
    // Five digests, a blank line between two: nine lines high.
    EXPECT_GE(label->height(), 9 * label->fontMetrics().lineSpacing());
    EXPECT_LT(label->height(), 10 * label->fontMetrics().lineSpacing());
    box->close();
}

}  // namespace
}  // namespace korvel::test
