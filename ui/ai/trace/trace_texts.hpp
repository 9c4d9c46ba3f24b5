#pragma once
// The trace log's interface texts.

#include <string_view>

namespace zorvi::ui::ai::text {

inline constexpr std::string_view traceTab = "AI 调试";
inline constexpr std::string_view traceCountSuffix = " 条"; // after the number of entries
inline constexpr std::string_view traceSubtitle = "· 实时原始回复 / 工具调用 / 结果 / 催促";
inline constexpr std::string_view traceCopy = "复制";
inline constexpr std::string_view traceClear = "清空";
inline constexpr std::string_view traceEmpty =
    "（空）发一条消息，这里会实时显示 AI 每轮的原始回复、工具调用与结果。";
inline constexpr std::string_view traceUserHeading = "▸ 用户 · "; // before the time
inline constexpr std::string_view traceRoundRule = "──";
inline constexpr std::string_view traceBlank = "·"; // an entry without text

} // namespace zorvi::ui::ai::text
