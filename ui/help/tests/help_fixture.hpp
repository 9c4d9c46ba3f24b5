#pragma once
// A window with the view store over fake host commands, for the About and
// Help dialog tests.

#include "tests/support/dialog_window_fixture.hpp"

namespace zorvi::ui::help {
using ui::testing::drainEvents;
} // namespace zorvi::ui::help

namespace zorvi::ui::help::testing {

using HelpWidgetTest = ui::testing::DialogWindowTest;

} // namespace zorvi::ui::help::testing
