#include "ui/layout/shared_layout.hpp"

#include "ui/layout/layout_inputs.hpp"
#include "ui/layout/tree_layout.hpp"

#include <array>

namespace zorvi::ui {

namespace {

// A layout with the document it was made for; freed with the last holder.
struct LaidOut {
    Project project;
    BlockedLayout layout;
};

} // namespace

std::shared_ptr<const BlockedLayout> sharedLayoutWithBlocks(const Project& project,
                                                            DisplayMode mode) {
    // Weak: a layout no view holds any more is not kept alive for the next.
    thread_local std::array<std::weak_ptr<const LaidOut>, 2> last;
    std::weak_ptr<const LaidOut>& entry = last[mode == DisplayMode::Full ? 0 : 1];
    std::shared_ptr<const LaidOut> held = entry.lock();
    if (!held) {
        held = std::make_shared<const LaidOut>(LaidOut{project, layoutWithBlocks(project, mode)});
        entry = held;
    } else if (!sameLayoutInputs(held->project, project)) {
        // The diagrams the edit left alone are taken from the layout before.
        held = std::make_shared<const LaidOut>(
            LaidOut{project, relayoutWithBlocks(held->project, held->layout, project, mode)});
        entry = held;
    }
    return {held, &held->layout};
}

} // namespace zorvi::ui
