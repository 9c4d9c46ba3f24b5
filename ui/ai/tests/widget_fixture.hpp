#pragma once
// A window with the AI settings store and the view store over fake host AI
// commands, for the dialog, guide and menu tests.

#include "tests/support/fake_ai_commands.hpp"
#include "ui/ai/ai_settings.hpp"
#include "ui/platform/memory_key_value_store.hpp"
#include "ui/stores/view_store.hpp"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace zorvi::ui::ai {
using ui::testing::drainEvents;
} // namespace zorvi::ui::ai

namespace zorvi::ui::ai::testing {

class AiWidgetTest : public ::testing::Test {
protected:
    ui::testing::FakeAiCommands fake;
    host::CommandTable commands = fake.table();
    MemoryKeyValueStore storage;
    ViewStore view{storage};
    AiSettings settings{storage, commands};
    QWidget window;

    AiWidgetTest() {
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

    std::vector<std::string> keysSentToListModels() const {
        std::vector<std::string> keys;
        for (const host::Json& args : fake.argsOf("ai_list_models"))
            keys.push_back(args["key"].is_null() ? "null" : args["key"].get<std::string>());
        return keys;
    }
};

} // namespace zorvi::ui::ai::testing
