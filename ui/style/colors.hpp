#pragma once
// The colours of the widgets. The palette names the colours the drawing and
// every screen share; this adds, under the same namespace, the colours only
// widgets use, each named for what it is for. Widget code takes every colour
// from here and writes none of its own.

#include "ui/drawing/palette.hpp"

#include <optional>
#include <string_view>

namespace zorvi::ui::palette {

// Shared by several widgets.
inline constexpr std::string_view surface = "#FFFFFF";     // menus, cards, the active tab
inline constexpr std::string_view onFill = "#FFFFFF";      // text and icons on a coloured fill
inline constexpr std::string_view disabledInk = "#C3CBD7"; // disabled text, icons and buttons
inline constexpr std::string_view hoverFill = "#EEF1F5";   // icon buttons under the mouse
inline constexpr std::string_view highlight = "#E39BC7";   // wire targets, the active tab's top
inline constexpr std::string_view productMark = "#E24A8A"; // the product's pink mark
inline constexpr std::string_view noticeInk = "#7A5A12";   // text of warning boxes

// Translucent: the ink's shade at a low alpha, over whatever lies beneath.
inline constexpr std::string_view dialogBackdrop = "rgba(14, 19, 27, 0.32)"; // pickers, AI settings
inline constexpr std::string_view guideBackdrop = "rgba(14, 19, 27, 0.34)";  // above a dialog
inline constexpr std::string_view overlayShadow = "#00000032";
inline constexpr std::string_view cardBackdrop = "#14202e47"; // the unsaved-changes card
inline constexpr std::string_view cardShadow = "#14202e38";
inline constexpr std::string_view tipShadow = "#16202e38";
inline constexpr std::string_view hoverWash = "#14202e12";               // tab and menu-bar buttons
inline constexpr std::string_view tabEdge = "#14202e0f";                 // between tabs
inline constexpr std::string_view nodeShadow = "rgba(22, 32, 46, 0.14)"; // canvas nodes
inline constexpr std::string_view hoverGlowOuter = "rgba(194, 51, 139, 0.14)"; // the accent
inline constexpr std::string_view hoverGlowInner = "rgba(194, 51, 139, 0.28)";
inline constexpr std::string_view bandFill = "rgba(194, 51, 139, 0.08)"; // the rubber band

// Tool bar and its buttons.
inline constexpr std::string_view toolDivider = "#E0E5EC";
inline constexpr std::string_view busyGlow = "#c2338b2e"; // the accent, faint

// Tab bar.
inline constexpr std::string_view tabStrip = "#DFE4EA";
inline constexpr std::string_view tabInactive = "#D3D9E1";
inline constexpr std::string_view spinnerTrack = "#c3cad3";

// Status bar.
inline constexpr std::string_view linkUnderline = "#B7C0CE";

// In-window menu bar and its menus.
inline constexpr std::string_view menuBar = "#EDEFF3";
inline constexpr std::string_view menuBarLine = "#E2E5EC";
inline constexpr std::string_view menuBarPressed = "#E0E3EB";
inline constexpr std::string_view menuSeparator = "#EEF0F4";
inline constexpr std::string_view windowClose = "#E5484D";

// Canvas menus.
inline constexpr std::string_view menuHover = "#F1F3F6";
inline constexpr std::string_view menuAccentHover = "#FBEAF4";

// Inspector.
inline constexpr std::string_view noticeFill = "#FCF3DC";
inline constexpr std::string_view noticeLine = "#EAD9A6";
inline constexpr std::string_view accentWash = "#FCF2F8";
inline constexpr std::string_view danger = "#B0403A";
inline constexpr std::string_view dangerLine = "#E4B8B8";

// AI settings, key guide and model menu.
inline constexpr std::string_view deepseekMark = "#4D6BFE"; // the providers' logo tiles
inline constexpr std::string_view qwenMark = "#615CED";
inline constexpr std::string_view openaiMark = "#10A37F";

// Help dialog and rendered Markdown.
inline constexpr std::string_view helpSideList = "#FAFBFC";
inline constexpr std::string_view codeFill = "#F1F3F7";      // inline code and code blocks
inline constexpr std::string_view tableHeadFill = "#F7F8FB"; // header cells of tables
inline constexpr std::string_view mathError = "#cc0000";     // a formula that does not parse

// Export dialog.
inline constexpr std::string_view exportBackdrop = "rgba(22, 32, 46, 0.32)";
inline constexpr std::string_view choiceRing = "rgba(194, 51, 139, 0.12)"; // a chosen card
inline constexpr std::string_view segmentShadow = "rgba(22, 32, 46, 0.12)";
inline constexpr std::string_view previewShadow = "rgba(22, 32, 46, 0.18)";
inline constexpr std::string_view exportNoteLine = "#F0D3E4"; // the data-table note

// The assistant's trace log: a dark pane, each kind of entry in its colour.
inline constexpr std::string_view traceFill = "#0E131B";
inline constexpr std::string_view traceInk = "#C7D0DC";
inline constexpr std::string_view traceHeaderInk = "#7C889A";
inline constexpr std::string_view traceHairline = "rgba(255, 255, 255, 0.08)";
inline constexpr std::string_view traceButtonLine = "rgba(255, 255, 255, 0.16)";
inline constexpr std::string_view traceButtonHover = "rgba(255, 255, 255, 0.08)";
inline constexpr std::string_view traceMutedInk = "#5A6675"; // times and the empty note
inline constexpr std::string_view traceUser = "#B98CFF";
inline constexpr std::string_view traceReply = "#DDE4EC";
inline constexpr std::string_view traceReasoning = "#8A97AA";
inline constexpr std::string_view traceToolCall = "#5B9BFF";
inline constexpr std::string_view traceToolResult = "#46C88A";
inline constexpr std::string_view traceUsage = "#E0B24B";
inline constexpr std::string_view traceError = "#FF6B6B";
inline constexpr std::string_view traceInfo = "#9AA6B8";

// The chat panel.
inline constexpr std::string_view confirmLine = "#F0CFE3"; // confirmation box, selection chip
inline constexpr std::string_view stepDone = "#3E9E6B";
inline constexpr std::string_view stepError = "#C0392B";
inline constexpr std::string_view dragTint =
    "rgba(194, 51, 139, 0.5)"; // the column's resize handle
inline constexpr std::string_view composerShadow = "#16202e14";

} // namespace zorvi::ui::palette

namespace zorvi::ui::style {

// Any named colour, of the palette or of the widgets, by its name in code.
std::optional<std::string_view> namedColor(std::string_view name);

} // namespace zorvi::ui::style
