/*
 * Turns the raw argument text of a tool call into JSON, and a parsed call into one line of Chinese
 * text. parseToolCall starts from empty object arguments and then sets args or argError, never
 * both, so stepSummary can read the call even after a failed parse.
 */
#include "ui/ai/tools/tool_call.hpp"

#include "ui/ai/tools/tool_args.hpp"
#include "ui/model/json_text.hpp"
#include "ui/text/trim.hpp"

#include <utility>
#include <variant>

namespace zorvi::ui::ai {
namespace {

// Tells the model how to repair the call; the usual fault is an unescaped
// ASCII quote inside a Chinese text.
constexpr std::string_view kArgumentsNotJson =
    "本次调用的参数不是合法 JSON，无法解析（最常见原因：字符串值里有未转义的英文双引号 "
    "\"）。请【重发本次工具调用】，把文本里的英文双引号改成中文引号「」或转义为 \\\"，其余不变。";

} // namespace

ParsedToolCall parseToolCall(std::string id, std::string name, std::string_view argumentsText) {
    ParsedToolCall call{std::move(id), std::move(name), Json::object(), std::nullopt};
    // Blank text is not valid JSON; without this return a call without arguments would go to the
    // parser.
    if (isBlank(argumentsText)) return call;
    auto parsed = parseJsonText(argumentsText);
    if (Json* args = std::get_if<Json>(&parsed)) {
        // A value such as 5 or "x" is valid JSON but names no arguments, so args stays the empty
        // object and no error is set.
        if (args->is_object() || args->is_array()) call.args = std::move(*args);
    } else {
        call.argError = std::string(kArgumentsNotJson);
    }
    return call;
}

std::string stepSummary(const ParsedToolCall& call) {
    const auto arg = [&](std::string_view name) { return textArg(call.args, name).value_or(""); };
    const std::string& name = call.name;
    if (name == "add_child") return "加子事件「" + arg("label") + "」";
    if (name == "add_condition") return "给 " + arg("id") + " 加条件事件";
    if (name == "delete") return "删除 " + arg("id");
    if (name == "clear_tree") {
        // The default stands in for an absent or non-string top_label; an empty string is kept and
        // shows as 「」.
        return "清空并重建为「" + textArg(call.args, "top_label").value_or("新树") + "」";
    }
    if (name == "compute") return "计算与体检";
    if (name == "ask_user") return "请你抉择：" + arg("question");
    if (name == "get_tree") return "查看当前完整事故树";
    if (name == "get_node") return "查询节点 " + arg("id");
    // Other tools show their name and id: set_prob on X1 gives "set_prob X1".
    return name + " " + arg("id");
}

} // namespace zorvi::ui::ai
