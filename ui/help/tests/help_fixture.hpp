#pragma once
// A window with the view store over fake host commands, for the About and
// Help dialog tests.

#include "tests/support/fake_ai_commands.hpp"
#include "ui/platform/memory_key_value_store.hpp"
#include "ui/stores/view_store.hpp"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace zorvi::ui::help {
using ui::testing::drainEvents;
} // namespace zorvi::ui::help

namespace zorvi::ui::help::testing {

class HelpWidgetTest : public ::testing::Test {
protected:
    ui::testing::FakeAiCommands fake;
    host::CommandTable commands = fake.table();
    MemoryKeyValueStore storage;
    ViewStore view{storage};
    QWidget window;

    HelpWidgetTest() {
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

} // namespace zorvi::ui::help::testing
