#pragma once
// The agent loop's own texts: what the model is reminded of, what it is told
// of a call that did not run, and the notes of the trace log.

#include <string_view>

namespace zorvi::ui::ai::texts {

inline constexpr std::string_view kSystemReminder =
    "<system-reminder>"
    "提醒（非新指令，遵循既有规则即可）：改动只通过调用工具生效，别只用文字叙述计划；"
    "不确定当前树的结构/编号就调 get_tree 或 get_node 核实，别凭记忆；要用户在多个方案间抉择就调 "
    "ask_user 给可点选项；若确已全部完成，简短收尾即可。</system-reminder>";
inline constexpr std::string_view kUserSkipped = "用户已跳过该操作";
inline constexpr std::string_view kStopped = "已停止";
inline constexpr std::string_view kUserStoppedAnswer = "（用户已停止）";
inline constexpr std::string_view kRequestFailed = "**请求失败**：";
inline constexpr std::string_view kTruncatedNote =
    "\n\n> ⚠️ "
    "输出过长被截断，内容可能不完整。可回复「继续」让我接着写。";
inline constexpr std::string_view kTruncatedTrace =
    "本轮输出撞 max_tokens 被截断（finish_reason=length），内容可能不完整";
inline constexpr std::string_view kNoToolCalls = "模型未调用工具 → 回合结束，等待用户";
inline constexpr std::string_view kMissingOptions = "缺少选项";
inline constexpr std::string_view kAskUserMissingOptions = "ask_user 缺少选项";
inline constexpr std::string_view kDefaultQuestion = "请选择";
inline constexpr std::string_view kUserChose = "用户选择：";
inline constexpr std::string_view kExpandFull = "请补全节点 {id}「{label}」的完整子树。";
inline constexpr std::string_view kExpandDirect =
    "请展开节点 {id}「{label}」的直接原因（仅展开一层）。";
inline constexpr std::string_view kImagesAttached = "　[附 {n} 张图]";

} // namespace zorvi::ui::ai::texts
