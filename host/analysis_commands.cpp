/*
 * Decodes the tree on the calling thread, then analyses it and builds the JSON on a large-stack
 * worker. A tree that cannot be decoded therefore fails before a thread is started.
 */
#include "host/analysis_commands.hpp"

#include "host/analysis.hpp"
#include "host/large_stack.hpp"
#include "zorvi/engine/analyze.hpp"
#include "zorvi/engine/json.hpp"

#include <variant>

namespace zorvi::host {
namespace {

CommandResult answer(AnalysisAnswer answer) {
    if (auto* result = std::get_if<engine::AnalyzeResult>(&answer))
        return CommandResult::success(engine::to_json(*result));
    if (auto* errors = std::get_if<std::vector<engine::ValidationError>>(&answer))
        return CommandResult::failure(engine::to_json(*errors));
    // What remains is the message alternative, which becomes a plain string instead of an error
    // array.
    return CommandResult::failure(std::get<std::string>(answer));
}

QFuture<CommandResult> analyze_tree(const Arguments& args) {
    const Json& json = args.object("tree");
    engine::Tree tree;
    try {
        tree = engine::tree_from_json(json);
    } catch (const engine::DecodeError& error) {
        // Throws, so the code below runs only with a decoded tree.
        args.fail("tree", error.what());
    }
    // The result is turned into JSON on the worker too: large results take a while.
    return run_on_large_stack([tree = std::move(tree)] {
        engine::AnalyzeOptions options;
        options.memory_limit = default_memory_limit();
        return answer(analyze_answer(tree, options));
    });
}

} // namespace

void register_analysis_commands(CommandTable& table) {
    table.add("analyze_tree", analyze_tree);
}

} // namespace zorvi::host
