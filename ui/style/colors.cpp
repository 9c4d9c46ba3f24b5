/*
 * Looks up a colour's text by the name it has in code. The widget table is searched first, and a
 * name it lacks is passed on to the shared palette. Nothing is parsed here: the caller gets the
 * text as written, be it six or eight hex digits or an rgba(...) form.
 */
#include "ui/style/colors.hpp"

#include <array>
#include <utility>

namespace zorvi::ui::style {

// The match is exact and case-sensitive, so "danger" finds "#B0403A" in the table but "Danger"
// does not. The table's views point at string literals, so they stay valid for the whole run.
std::optional<std::string_view> namedColor(std::string_view name) {
    using namespace palette;
    // Keys are plain strings, not tied to the constants beside them: renaming a constant leaves
    // its key as it was, and a new colour is found here only once it has a row. The array's length
    // is deduced, so adding a row needs no count.
    static constexpr auto widgetColors =
        std::to_array<std::pair<std::string_view, std::string_view>>({
            {"surface", surface},
            {"onFill", onFill},
            {"disabledInk", disabledInk},
            {"hoverFill", hoverFill},
            {"highlight", highlight},
            {"productMark", productMark},
            {"noticeInk", noticeInk},
            {"toolDivider", toolDivider},
            {"busyGlow", busyGlow},
            {"tabStrip", tabStrip},
            {"tabInactive", tabInactive},
            {"spinnerTrack", spinnerTrack},
            {"linkUnderline", linkUnderline},
            {"menuBar", menuBar},
            {"menuBarLine", menuBarLine},
            {"menuBarPressed", menuBarPressed},
            {"menuSeparator", menuSeparator},
            {"windowClose", windowClose},
            {"menuHover", menuHover},
            {"menuAccentHover", menuAccentHover},
            {"dialogBackdrop", dialogBackdrop},
            {"guideBackdrop", guideBackdrop},
            {"overlayShadow", overlayShadow},
            {"cardBackdrop", cardBackdrop},
            {"cardShadow", cardShadow},
            {"tipShadow", tipShadow},
            {"hoverWash", hoverWash},
            {"tabEdge", tabEdge},
            {"nodeShadow", nodeShadow},
            {"hoverGlowOuter", hoverGlowOuter},
            {"hoverGlowInner", hoverGlowInner},
            {"bandFill", bandFill},
            {"noticeFill", noticeFill},
            {"noticeLine", noticeLine},
            {"accentWash", accentWash},
            {"danger", danger},
            {"dangerLine", dangerLine},
            {"deepseekMark", deepseekMark},
            {"qwenMark", qwenMark},
            {"openaiMark", openaiMark},
            {"helpSideList", helpSideList},
            {"codeFill", codeFill},
            {"tableHeadFill", tableHeadFill},
            {"mathError", mathError},
            {"exportBackdrop", exportBackdrop},
            {"choiceRing", choiceRing},
            {"segmentShadow", segmentShadow},
            {"previewShadow", previewShadow},
            {"exportNoteLine", exportNoteLine},
            {"traceFill", traceFill},
            {"traceInk", traceInk},
            {"traceHeaderInk", traceHeaderInk},
            {"traceHairline", traceHairline},
            {"traceButtonLine", traceButtonLine},
            {"traceButtonHover", traceButtonHover},
            {"traceMutedInk", traceMutedInk},
            {"confirmLine", confirmLine},
            {"stepDone", stepDone},
            {"stepError", stepError},
            {"dragTint", dragTint},
            {"composerShadow", composerShadow},
        });
    // A linear scan, so the order of rows matters only if a key appears twice, when the first one
    // wins.
    for (const auto& [key, value] : widgetColors)
        if (key == name) return value;
    // Reached only when no row matched, so a widget colour hides a palette colour of the same
    // name.
    return palette::color(name);
}

} // namespace zorvi::ui::style
