/*
 * Holds the dialogs' display strings as compile-time constants, and builds the version line and
 * mail link from them.
 */
#pragma once
// The About and Help dialogs' texts, and who makes Zorvi.

#include <string>
#include <string_view>

namespace zorvi::ui::help::text {

inline constexpr std::string_view productName = "Zorvi";
inline constexpr std::string_view makerName = "卓维安全科技（杭州）有限公司";
inline constexpr std::string_view contactEmail = "support@zorvi.cn";

inline constexpr std::string_view aboutTitle = "关于 Zorvi";
inline constexpr std::string_view mailTip = "发邮件联系";
inline constexpr std::string_view close = "关闭";
// Starts with its own separator, because renderVersion appends it straight to the version line.
inline constexpr std::string_view traceOn = " · 调试已开启";
inline constexpr std::string_view traceOff = " · 调试已关闭";

inline constexpr std::string_view helpTitle = "Zorvi 帮助";
inline constexpr std::string_view helpCaption = "帮助";
inline constexpr std::string_view closeMark = "✕";

inline std::string versionLine(std::string_view version) {
    return "事故树（FTA）分析 · v" + std::string(version);
}

// Built from contactEmail, so the address on the button and the one in the link cannot differ.
inline std::string mailLink() {
    return "mailto:" + std::string(contactEmail);
}

} // namespace zorvi::ui::help::text
