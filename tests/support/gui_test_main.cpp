// The main of every widget test: a QApplication on the offscreen platform
// (also while ctest lists the tests at build time, when no display exists)
// with the interface font, then GoogleTest.
#include "ui/style/fonts.hpp"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zorvi::ui::style::installInterfaceFont(app);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
