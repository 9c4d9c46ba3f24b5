#pragma once
// The engine's analysis on its own large-stack thread, typed.

#include "zorvi/engine/analyze.hpp"

#include <QFuture>
#include <string>
#include <variant>

namespace zorvi::host {

// The engine's outcome, or a message when the worker could not run or failed.
using AnalysisAnswer =
    std::variant<engine::AnalyzeResult, std::vector<engine::ValidationError>, std::string>;

// The engine's outcome as an answer; runs on the calling thread.
AnalysisAnswer analyze_answer(const engine::Tree& tree);

// Runs `analyze` on a new thread with a 256 MiB stack; answers through the calling
// thread's event loop.
QFuture<AnalysisAnswer> analyze_in_worker(engine::Tree tree);

} // namespace zorvi::host
