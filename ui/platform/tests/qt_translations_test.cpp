#include "ui/platform/qt_translations.hpp"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace zorvi::ui {
namespace {

// Qt's dialogs as the window shows them: the widget-based file dialog (no
// desktop portal here) and a message box with Qt's standard button.
TEST(QtTranslations, QtsOwnDialogsSpeakChinese) {
    ASSERT_TRUE(installQtTranslations(*QCoreApplication::instance()));

    QFileDialog files(nullptr, QString(), QString(), QStringLiteral("Zorvi (*.zorvi)"));
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setAcceptMode(QFileDialog::AcceptSave);
    const QLabel* lookIn = files.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    ASSERT_NE(lookIn, nullptr);
    EXPECT_EQ(lookIn->text(), QStringLiteral("查找范围："));
    const auto* buttons = files.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));

    QMessageBox box(QMessageBox::Warning, QStringLiteral("Zorvi"), QStringLiteral("保存失败："),
                    QMessageBox::Ok);
    EXPECT_EQ(box.button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
}

} // namespace
} // namespace zorvi::ui
