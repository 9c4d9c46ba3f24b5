#pragma once
// The engine's outcome as the host's callers read it (no Qt).

#include "zorvi/engine/analyze.hpp"

#include <string>
#include <variant>
#include <vector>

namespace zorvi::host {

// The engine's outcome, or a message when the worker could not run or failed.
using AnalysisAnswer =
    std::variant<engine::AnalyzeResult, std::vector<engine::ValidationError>, std::string>;

// The engine's outcome as an answer; runs on the calling thread.
AnalysisAnswer analyze_answer(const engine::Tree& tree, const engine::AnalyzeOptions& options = {});

} // namespace zorvi::host
