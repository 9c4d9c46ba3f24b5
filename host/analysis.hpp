#pragma once
// The engine's analysis on its own large-stack thread, typed.

#include "host/analysis_answer.hpp"
#include "host/machine.hpp"

#include <QFuture>

namespace zorvi::host {

// Runs `analyze` on a new thread with a 256 MiB stack; answers through the calling
// thread's event loop.
QFuture<AnalysisAnswer> analyze_in_worker(engine::Tree tree, engine::AnalyzeOptions options = {});

} // namespace zorvi::host
