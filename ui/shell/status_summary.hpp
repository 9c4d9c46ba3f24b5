#pragma once
// What the status bar says about the active document, as plain values.

#include "ui/editing/doc_state.hpp"

#include <cstddef>
#include <optional>
#include <string>

namespace zorvi::ui {

struct StatusSummary {
    std::size_t nodes = 0;
    std::size_t gates = 0;   // top and intermediate events
    std::size_t events = 0;  // every other node
    std::string displayText; // "转移" or "完整"

    struct Selection {
        std::string label;
        std::string id;
        std::string kindName; // "顶事件", "中间事件", ...
    };
    std::optional<Selection> selection; // the selected occurrence's node, if it exists

    struct Result {
        std::optional<std::string> topProbability; // formatted; none without probabilities
        std::size_t cutSets = 0;
    };
    std::optional<Result> result;
};

StatusSummary summarizeForStatus(const DocState& state);

} // namespace zorvi::ui
