// The widget tests run in one offscreen QApplication with the Fusion style,
// speaking Russian as the program does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStyleFactory>
#include <cstdlib>

#include "ui/qt_language.h"

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    korvel::ui::UseRussianForQt(application);
    return RUN_ALL_TESTS();
}
