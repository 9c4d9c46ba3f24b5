/*
 * Pins the exact hex string behind each palette key and checks that other keys yield nullopt.
 */
#include "ui/drawing/palette.hpp"

#include <gtest/gtest.h>

namespace zorvi::ui {
namespace {

TEST(Palette, EveryKeyHasItsColour) {
    const std::pair<const char*, const char*> table[] = {
        {"brand", "#1A1E27"},    {"brandDeep", "#0E131B"}, {"ink", "#16202E"},
        {"ink2", "#45536A"},     {"ink3", "#8593A8"},      {"line", "#D8DEE7"},
        {"hairline", "#E7EBF1"}, {"panel", "#F8F9FB"},     {"well", "#EDF0F4"},
        {"canvas", "#FDFDFE"},   {"accent", "#C2338B"},    {"accentSoft", "#FBEDF5"},
        {"warn", "#D97E0F"},     {"warnSoft", "#FBF3E6"},  {"ok", "#2E7D46"},
        {"edge", "#9DAABC"},     {"grid", "#D7DEE8"},
    };
    for (const auto& [key, value] : table) EXPECT_EQ(palette::color(key), value) << key;
    // Keys are case-sensitive: "brand" is in the table, "Brand" is not. A miss gives no fallback
    // colour, so callers must handle the empty result.
    EXPECT_EQ(palette::color("Brand"), std::nullopt);
    EXPECT_EQ(palette::color("selection"), std::nullopt);
}

} // namespace
} // namespace zorvi::ui
