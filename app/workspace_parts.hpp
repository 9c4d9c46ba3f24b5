#pragma once
// The parts of the workspace this application puts into the shell.

#include "ui/shell/workspace_parts.hpp"

namespace zorvi::app {

ui::WorkspaceParts makeWorkspaceParts();

} // namespace zorvi::app
