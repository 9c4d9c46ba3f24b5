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
AnalysisAnswer analyze_answer(const engine::Tree& tree, const engine::AnalyzeOptions& options = {});

// Runs `analyze` on a new thread with a 256 MiB stack; answers through the calling
// thread's event loop.
QFuture<AnalysisAnswer> analyze_in_worker(engine::Tree tree, engine::AnalyzeOptions options = {});

// What one analysis may take when nothing says otherwise: a quarter of the
// machine's memory, so that a tree too large for it stops with a message
// instead of pushing the desktop into swap.
std::size_t default_memory_limit();

} // namespace zorvi::host
