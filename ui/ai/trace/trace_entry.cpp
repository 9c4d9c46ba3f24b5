/*
 * Turns trace entries into text. traceLogText builds the whole log from traceLogLine, which puts
 * together the time, the tag, the round number and the stored text. The other functions make the
 * texts an entry stores, and none of them keeps any state.
 */
#include "ui/ai/trace/trace_entry.hpp"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace zorvi::ui::ai {

// The switch has no default, so compilers can warn when a new kind lacks a tag; a value outside
// the enum gives an empty tag.
std::string_view traceTag(TraceKind kind) {
    switch (kind) {
    case TraceKind::User:
        return "用户";
    case TraceKind::Round:
        return "轮";
    case TraceKind::Reply:
        return "回复";
    case TraceKind::Reasoning:
        return "思考";
    case TraceKind::ToolCall:
        return "调用";
    case TraceKind::ToolResult:
        return "结果";
    case TraceKind::Usage:
        return "用量";
    case TraceKind::Error:
        return "错误";
    case TraceKind::Info:
        return "信息";
    }
    return "";
}

std::string traceTimeText(std::int64_t t) {
    // Floor division, so instants before the epoch keep a positive millisecond part.
    const std::int64_t seconds = t >= 0 ? t / 1000 : -((-t + 999) / 1000);
    // Lies in 0..999: t = -1 gives seconds -1 and millis -1 + 1000 = 999.
    const auto millis = static_cast<int>(t - seconds * 1000);
    const auto time = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&time, &local);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", local.tm_hour, local.tm_min,
                  local.tm_sec, millis);
    return text;
}

std::string traceRoundText(int round) {
    return "第 " + std::to_string(round + 1) + " 轮";
}

std::string traceToolCallText(std::string_view name, std::string_view arguments) {
    std::string text(name);
    text += '(';
    text += arguments;
    text += ')';
    return text;
}

std::string traceToolResultText(std::string_view name, bool ok, std::string_view text) {
    std::string line = ok ? "✓ " : "✗ ";
    line += name;
    line += " → ";
    line += text;
    return line;
}

std::string traceUsageText(std::uint64_t prompt, std::uint64_t completion, std::uint64_t cached) {
    // The zero check avoids a division by zero. llround rounds halves away from zero: 1 of 8 is
    // 12.5 and becomes 13.
    const long long percent =
        prompt == 0 ? 0
                    : std::llround(static_cast<double>(cached) / static_cast<double>(prompt) * 100);
    return "输入 " + std::to_string(prompt) + "（缓存命中 " + std::to_string(cached) + "=" +
           std::to_string(percent) + "%）· 输出 " + std::to_string(completion);
}

std::string traceLogLine(const TraceEntry& entry) {
    std::string line = "[" + traceTimeText(entry.t) + "] ";
    line += traceTag(entry.kind);
    if (entry.kind != TraceKind::Round && entry.kind != TraceKind::User)
        line += " #" + std::to_string(entry.round + 1);
    line += ' ';
    line += entry.text;
    return line;
}

std::string traceLogText(const std::vector<TraceEntry>& entries) {
    std::string text;
    for (const TraceEntry& entry : entries) {
        // Comparing addresses finds the first entry, so line feeds stand between lines and not at
        // either end.
        if (&entry != &entries.front()) text += '\n';
        text += traceLogLine(entry);
    }
    return text;
}

} // namespace zorvi::ui::ai
