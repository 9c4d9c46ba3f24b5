#pragma once
// The parts of the workspace this application puts into the shell.

#include "ui/ai/ai_settings.hpp"
#include "ui/shell/workspace_parts.hpp"

namespace zorvi::app {

ui::WorkspaceParts makeWorkspaceParts(ui::ai::AiSettings& aiSettings);

} // namespace zorvi::app
