/*
 * Replaces tool names in an answer with Chinese labels in one pass from left to right. At each
 * word start the table is tried; a match writes the label and skips the argument list, and
 * anything else is copied through to the end of its word.
 */
#include "ui/ai/chat/tool_labels.hpp"

#include <array>
#include <cctype>
#include <utility>

namespace zorvi::ui::ai {
namespace {

// The order of entries does not matter, because a name must end at a word edge and so at most one
// entry fits at a position.
constexpr auto toolLabels = std::to_array<std::pair<std::string_view, std::string_view>>({
    {"link_existing", "共享"},
    {"add_child", "添加子事件"},
    {"set_gate", "设置门类型"},
    {"set_prob", "设置概率"},
    {"rename", "重命名"},
    {"move", "移动"},
    {"add_condition", "添加条件事件"},
    {"delete", "删除"},
    {"clear_tree", "清空重建"},
    {"compute", "计算"},
    {"ask_user", "询问"},
    {"get_node", "查询节点"},
});

// Bytes of 0x80 and above, such as those of UTF-8 Chinese, count as edges, so "用add_child"
// matches. The cast keeps negative char values out of isalnum.
bool isWordChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x80 && (std::isalnum(u) || c == '_');
}

// The end of the argument list that follows `at`, or `at` when none follows.
std::size_t afterArguments(std::string_view text, std::size_t at) {
    // The blanks are skipped on a copy, so they stay in the text when no list follows.
    std::size_t open = at;
    while (open < text.size() && (text[open] == ' ' || text[open] == '\t')) ++open;
    if (open >= text.size() || text[open] != '(') return at;
    const std::size_t close = text.find(')', open);
    return close == std::string_view::npos ? at : close + 1;
}

} // namespace

std::string replaceToolNames(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const bool edgeBefore = i == 0 || !isWordChar(text[i - 1]);
        bool replaced = false;
        if (edgeBefore && isWordChar(text[i])) {
            for (const auto& [name, label] : toolLabels) {
                if (!text.substr(i).starts_with(name)) continue;
                const std::size_t end = i + name.size();
                if (end < text.size() && isWordChar(text[end])) continue;
                out += label;
                i = afterArguments(text, end);
                replaced = true;
                break;
            }
        }
        if (replaced) continue;
        // Copy the rest of the word at once so that a name inside it is never tried.
        do out += text[i++];
        while (i < text.size() && isWordChar(text[i]) && isWordChar(text[i - 1]));
    }
    return out;
}

} // namespace zorvi::ui::ai
