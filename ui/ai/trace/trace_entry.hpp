#pragma once
// One line of the assistant's trace log and the texts made from it, shared by
// the log view, its "复制" button and the command line's --trace.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zorvi::ui::ai {

enum class TraceKind { User, Round, Reply, Reasoning, ToolCall, ToolResult, Usage, Error, Info };

struct TraceEntry {
    std::int64_t id = 0;
    std::int64_t t = 0; // ms since the epoch
    int round = 0;      // the round current when recorded, from 0
    TraceKind kind = TraceKind::Info;
    std::string text;

    friend bool operator==(const TraceEntry&, const TraceEntry&) = default;
};

// "用户", "轮", "回复", …
std::string_view traceTag(TraceKind kind);

// The local clock time of `t` as "HH:MM:SS.mmm".
std::string traceTimeText(std::int64_t t);

// The texts the recorder stores for a round, a tool call, its result and a usage report.
std::string traceRoundText(int round);
std::string traceToolCallText(std::string_view name, std::string_view arguments);
std::string traceToolResultText(std::string_view name, bool ok, std::string_view text);
std::string traceUsageText(std::uint64_t prompt, std::uint64_t completion, std::uint64_t cached);

// "[{time}] {tag} #{round+1} {text}"; user and round entries carry no round number.
std::string traceLogLine(const TraceEntry& entry);
// The lines of `entries` joined by line feeds.
std::string traceLogText(const std::vector<TraceEntry>& entries);

} // namespace zorvi::ui::ai
