#pragma once
// The look of the chat panel: one style sheet keyed by object names and
// [role="…"] marks, over the AI widgets' own.

#include <QString>

namespace zorvi::ui::ai {

QString chatStyleSheet();

} // namespace zorvi::ui::ai
