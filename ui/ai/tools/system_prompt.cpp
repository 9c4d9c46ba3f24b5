/*
 * Joins the rules, an optional sentence telling the model which node words like "this" refer to,
 * and the text of the project passed in, so later edits need a new call.
 */
#include "ui/ai/tools/system_prompt.hpp"

#include "ui/ai/tools/system_prompt_rules.hpp"
#include "ui/ai/tools/tree_text.hpp"

namespace zorvi::ui::ai {

std::string systemPrompt(const Project& project, const std::optional<std::string>& selectedNodeId) {
    std::string prompt(systemPromptRules());
    if (selectedNodeId) {
        if (const Node* node = project.nodes.find(*selectedNodeId))
            prompt += "\n\n用户当前在画布上选中了节点 " + node->id() + "「" + node->label() +
                      "」。用户说\"这个 / 它 / 当前节点 / 展开这个\"时，通常就是指它。";
    }
    prompt += "\n\n当前事故树：\n";
    prompt += treeText(project);
    return prompt;
}

} // namespace zorvi::ui::ai
