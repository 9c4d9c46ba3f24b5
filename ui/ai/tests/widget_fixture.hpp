#pragma once
// A window with the AI settings store and the view store over fake host AI
// commands, for the dialog, guide and menu tests.

#include "tests/support/dialog_window_fixture.hpp"
#include "ui/ai/ai_settings.hpp"

#include <QAbstractButton>
#include <QLabel>

namespace zorvi::ui::ai {
using ui::testing::drainEvents;
} // namespace zorvi::ui::ai

namespace zorvi::ui::ai::testing {

class AiWidgetTest : public ui::testing::DialogWindowTest {
protected:
    AiSettings settings{storage, commands};

    std::vector<std::string> keysSentToListModels() const {
        std::vector<std::string> keys;
        for (const host::Json& args : fake.argsOf("ai_list_models"))
            keys.push_back(args["key"].is_null() ? "null" : args["key"].get<std::string>());
        return keys;
    }
};

} // namespace zorvi::ui::ai::testing
