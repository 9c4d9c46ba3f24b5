#pragma once
// The named colours every screen uses, and the few the exported images use.

#include <optional>
#include <string_view>

namespace zorvi::ui::palette {

inline constexpr std::string_view brand = "#1A1E27";
inline constexpr std::string_view brandDeep = "#0E131B";
inline constexpr std::string_view ink = "#16202E";
inline constexpr std::string_view ink2 = "#45536A";
inline constexpr std::string_view ink3 = "#8593A8";
inline constexpr std::string_view line = "#D8DEE7";
inline constexpr std::string_view hairline = "#E7EBF1";
inline constexpr std::string_view panel = "#F8F9FB";
inline constexpr std::string_view well = "#EDF0F4";
inline constexpr std::string_view canvas = "#FDFDFE";
inline constexpr std::string_view accent = "#C2338B";
inline constexpr std::string_view accentSoft = "#FBEDF5";
inline constexpr std::string_view warn = "#D97E0F";
inline constexpr std::string_view warnSoft = "#FBF3E6";
inline constexpr std::string_view ok = "#2E7D46";
inline constexpr std::string_view edge = "#9DAABC";
inline constexpr std::string_view grid = "#D7DEE8";

// Exported images are near-black on white so they print well in a report.
inline constexpr std::string_view exportInk = "#111";
inline constexpr std::string_view exportPaper = "#fff";
inline constexpr std::string_view exportCaption = "#555";

// A colour by the key the code and style sheets use; none for an unknown key.
std::optional<std::string_view> color(std::string_view key);

} // namespace zorvi::ui::palette
