#pragma once
// A shown window with the view store over fake host commands, for the tests
// of the dialogs that open over it: finding their parts and clicking them.

#include "tests/support/fake_ai_commands.hpp"
#include "ui/platform/memory_key_value_store.hpp"
#include "ui/stores/view_store.hpp"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace zorvi::ui::testing {

class DialogWindowTest : public ::testing::Test {
protected:
    FakeAiCommands fake;
    host::CommandTable commands = fake.table();
    MemoryKeyValueStore storage;
    ViewStore view{storage};
    QWidget window;

    DialogWindowTest() {
        window.resize(1100, 720);
        window.show();
    }

    template <typename T = QWidget> T* find(QObject& root, const char* name) const {
        T* found = root.findChild<T*>(QString::fromUtf8(name));
        if (!found) ADD_FAILURE() << "no " << name;
        return found;
    }

    void click(QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->isVisible()) << widget->objectName().toStdString();
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        drainEvents();
    }
};

} // namespace zorvi::ui::testing
