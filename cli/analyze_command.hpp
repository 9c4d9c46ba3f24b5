#pragma once
// zorvi-cli analyze: the engine's analysis of a tree file. The whole command
// set reads Open-PSA MEF input with its import; the light zorvi-cli, which has
// no MEF import, hands such input on.

#include "cli/subcommand.hpp"
#include "zorvi/engine/model.hpp"

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace zorvi::cli {

inline constexpr std::string_view analyze_summary =
    "analyse a fault tree (engine input JSON, project or MEF file) and print the result";

// The tree of an MEF file's text; `path` is as given ("-" for standard input).
using MefTreeReader = std::function<engine::Tree(const std::string& path, const std::string& text)>;

void analyzeUsage(std::ostream& out);
int runAnalyze(const std::vector<std::string>& args, Io& io, const MefTreeReader& readMef);

} // namespace zorvi::cli
