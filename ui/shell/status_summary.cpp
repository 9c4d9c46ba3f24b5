/*
 * Turns one document's state into the counts, labels and optional parts that the status bar
 * prints. A part that does not apply stays an empty optional, which tells the bar to hide its
 * group.
 */
#include "ui/shell/status_summary.hpp"

#include "ui/analysis/probability_format.hpp"
#include "ui/model/labels.hpp"

namespace zorvi::ui {

StatusSummary summarizeForStatus(const DocState& state) {
    StatusSummary summary;
    for (const Node& node : state.project.nodes) ++(node.isGate() ? summary.gates : summary.events);
    summary.nodes = summary.gates + summary.events;
    summary.displayText = state.displayMode == DisplayMode::Transfer ? "转移" : "完整";

    if (state.selectedPath && !state.selectedPath->empty()) {
        // The path runs from the root to one occurrence, so its last id names the node. An id the
        // project no longer holds leaves the selection empty.
        if (const Node* node = state.project.nodes.find(state.selectedPath->back()))
            summary.selection = StatusSummary::Selection{node->label(), node->id(),
                                                         std::string(kindLabel(node->kind()))};
    }

    if (state.result) {
        StatusSummary::Result result;
        if (state.result->quantitative)
            result.topProbability = formatProbability(state.result->quantitative->top_probability);
        result.cutSets = state.result->min_cut_sets.size();
        summary.result = result;
    }
    return summary;
}

} // namespace zorvi::ui
