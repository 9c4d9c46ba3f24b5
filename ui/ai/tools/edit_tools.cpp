/*
 * Routes a parsed tool call to the function that carries it out. The name is looked up in a fixed
 * table, and the match gets the project and the arguments; an unknown name is refused with the
 * project unchanged.
 */
#include "ui/ai/tools/edit_tools.hpp"

#include "ui/ai/tools/add_child_tool.hpp"
#include "ui/ai/tools/edit_outcome.hpp"
#include "ui/ai/tools/link_tools.hpp"
#include "ui/ai/tools/node_tools.hpp"

#include <array>
#include <string_view>
#include <utility>

namespace zorvi::ui::ai {
namespace {

using EditTool = ToolResult (*)(const Project&, const Json&);

// The size has to follow the entries: one entry too many does not compile, while a size too large
// leaves an empty name with a null function.
constexpr std::array<std::pair<std::string_view, EditTool>, 9> kEditTools{{
    {"add_child", addChildTool},
    {"set_gate", setGateTool},
    {"set_prob", setProbTool},
    {"rename", renameTool},
    {"move", moveTool},
    {"link_existing", linkExistingTool},
    {"add_condition", addConditionTool},
    {"delete", deleteTool},
    {"clear_tree", clearTreeTool},
}};

} // namespace

ToolResult applyEditTool(const Project& project, const ParsedToolCall& call) {
    for (const auto& [name, tool] : kEditTools)
        if (name == call.name) return tool(project, call.args);
    return editFailure(project, "变更类工具不认识：" + call.name);
}

} // namespace zorvi::ui::ai
