#pragma once
// The parts of the workspace this application puts into the shell.

#include "host/command_table.hpp"
#include "ui/ai/agent/conversation_store.hpp"
#include "ui/ai/ai_settings.hpp"
#include "ui/platform/clock.hpp"
#include "ui/platform/file_dialogs.hpp"
#include "ui/shell/workspace_parts.hpp"

namespace zorvi::app {

// The stores, `commands`, `clock` and `dialogs` must outlive the parts.
ui::WorkspaceParts makeWorkspaceParts(ui::ai::AiSettings& aiSettings,
                                      ui::ai::ConversationStore& agent,
                                      const host::CommandTable& commands, const ui::Clock& clock,
                                      ui::FileDialogs& dialogs);

} // namespace zorvi::app
