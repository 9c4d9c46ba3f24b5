#pragma once
// The update check in the window: the banner under the tab bar, the notice and
// the dialog over the window, and the shell's check calls on the store.

#include "host/command_table.hpp"
#include "ui/shell/workspace_parts.hpp"
#include "ui/update/update_store.hpp"

namespace zorvi::app {

// `parts` with the update's banner, overlays and check; `updates` must outlive them.
ui::WorkspaceParts withUpdates(ui::WorkspaceParts parts, ui::update::UpdateStore& updates);

// For pictures: the update commands answered at once from a fixed manifest
// (newer version 0.2.0 when `newer`, else no answer), so that no picture
// depends on the network.
host::CommandTable pictureUpdateCommands(bool newer);

} // namespace zorvi::app
