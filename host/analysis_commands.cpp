#include "host/analysis_commands.hpp"

#include "host/large_stack.hpp"
#include "zorvi/engine/analyze.hpp"
#include "zorvi/engine/json.hpp"

#include <exception>
#include <variant>

namespace zorvi::host {
namespace {

CommandResult answer(const engine::AnalyzeOutcome& outcome) {
    if (const auto* result = std::get_if<engine::AnalyzeResult>(&outcome)) {
        return CommandResult::success(engine::to_json(*result));
    }
    try {
        return CommandResult::failure(
            engine::to_json(std::get<std::vector<engine::ValidationError>>(outcome)));
    } catch (const std::exception& error) {
        return CommandResult::failure(error.what());
    }
}

QFuture<CommandResult> analyze_tree(const Arguments& args) {
    const Json& json = args.object("tree");
    engine::Tree tree;
    try {
        tree = engine::tree_from_json(json);
    } catch (const engine::DecodeError& error) {
        args.fail("tree", error.what());
    }
    // The worker owns its copy of the tree; the engine recurses once per gate level.
    return run_on_large_stack([tree = std::move(tree)] { return answer(engine::analyze(tree)); });
}

} // namespace

void register_analysis_commands(CommandTable& table) {
    table.add("analyze_tree", analyze_tree);
}

} // namespace zorvi::host
