/*
 * Turns the failure value of an analysis into Chinese sentences. Each error object is matched by
 * its `kind` string against a constant table, and the placeholders of the matching text are filled
 * from the same object's members. A malformed or unlisted error is not skipped but gets a fixed
 * sentence, so an array yields one message per element, in its order.
 */
#include "ui/analysis/analysis_messages.hpp"

#include <array>
#include <cmath>
#include <string_view>

namespace zorvi::ui {
namespace {

// Every text of this feature. `{name}` inserts the error object's member `name`.
struct MessageTemplate {
    std::string_view kind;
    std::string_view text;
};

// The size is part of the type, so a new row means raising the 12. Placeholder names must equal
// the member names of the error objects; a mismatch prints "undefined".
constexpr std::array<MessageTemplate, 12> kMessages{{
    {"empty_gate", "门 {id} 无输入"},
    {"cycle", "存在环：{at}"},
    {"vote_k_out_of_range", "表决门 {id} 的 k 越界"},
    {"inhibit_arity", "禁门 {id} 必须恰好 2 个输入"},
    {"unknown_ref", "{from} 引用了不存在的 {to}"},
    {"duplicate_id", "重复编号：{id}"},
    {"top_not_gate", "顶事件必须是门"},
    {"prob_out_of_range", "事件 {id} 概率非法（须为 0~1）"},
    {"too_deep", "树嵌套过深（超过 {limit} 层）"},
    {"too_many_cut_sets", "最小割集过多（{count} 个），无法枚举，请拆分或简化模型"},
    {"memory_limit", "分析所需内存超出上限（{limit_mb} MB），已停止：请拆分或简化模型"},
    {"cancelled", "计算已取消"},
}};
constexpr std::string_view kUnknownKind = "未知校验错误";
constexpr std::string_view kNotAnArray = "计算失败（需在桌面端运行）";

// A member as a template literal would print it: strings bare, whole numbers without
// a fraction, a missing member as "undefined".
std::string memberText(const nlohmann::ordered_json& error, std::string_view name) {
    const auto it = error.find(name);
    if (it == error.end()) return "undefined";
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number_float()) {
        const double value = it->get<double>();
        // A float such as 2000.0 prints as "2000", where `dump` would give "2000.0". The 1e15
        // bound keeps the cast within the range of `long long`.
        if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15) {
            return std::to_string(static_cast<long long>(value));
        }
    }
    // Integers take this path and keep all their digits, as they never pass through a double.
    return it->dump();
}

std::string fill(std::string_view text, const nlohmann::ordered_json& error) {
    std::string out;
    while (!text.empty()) {
        const auto open = text.find('{');
        const auto close = text.find('}', open);
        if (open == std::string_view::npos || close == std::string_view::npos) {
            out += text;
            break;
        }
        out += text.substr(0, open);
        // Inserted text goes straight to `out` and is not scanned again, so an id containing
        // "{id}" stays literal.
        out += memberText(error, text.substr(open + 1, close - open - 1));
        text.remove_prefix(close + 1);
    }
    return out;
}

std::string messageFor(const nlohmann::ordered_json& error) {
    if (error.is_object()) {
        const auto kind = error.find("kind");
        if (kind != error.end() && kind->is_string()) {
            for (const auto& message : kMessages) {
                if (kind->get_ref<const std::string&>() == message.kind) {
                    return fill(message.text, error);
                }
            }
        }
    }
    return std::string(kUnknownKind);
}

} // namespace

std::vector<std::string> analysisMessages(const nlohmann::ordered_json& failure) {
    if (!failure.is_array()) return {std::string(kNotAnArray)};
    std::vector<std::string> messages;
    messages.reserve(failure.size());
    for (const auto& error : failure) messages.push_back(messageFor(error));
    return messages;
}

} // namespace zorvi::ui
