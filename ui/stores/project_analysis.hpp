#pragma once
// A document's tree through the engine on a worker thread, as the results
// view and the assistant both take it: the result, or the results view's
// messages when the tree does not decode, the engine refuses it or the
// worker fails.

#include "ui/model/project.hpp"
#include "zorvi/engine/analyze.hpp"

#include <QFuture>
#include <memory>
#include <string>
#include <vector>

namespace zorvi::ui {

struct ProjectAnalysis {
    std::shared_ptr<const engine::AnalyzeResult> result; // when the engine ran
    std::vector<std::string> errors;                     // otherwise
    bool cancelled = false;                              // stopped through the options' flag
};

QFuture<ProjectAnalysis> analyzeProject(const Project& project,
                                        engine::AnalyzeOptions options = {});

} // namespace zorvi::ui
