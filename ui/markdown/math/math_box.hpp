#pragma once
// A laid-out formula: its size around the baseline and what to draw, placed
// relative to the left end of its baseline (x to the right, y downwards).
// Nesting is flattened: a box adds its children's items, moved.

#include <cstdint>
#include <string>
#include <vector>

namespace zorvi::ui::markdown::math {

struct PlacedGlyph {
    std::uint32_t glyph = 0; // in the math font
    double x = 0;
    double y = 0;    // the glyph's baseline
    double size = 0; // pixel size
};

struct PlacedRule {
    double x = 0;
    double y = 0; // the top edge
    double width = 0;
    double height = 0;
};

// Text the math font cannot draw (Chinese in \text{…}), in the interface font.
struct PlacedText {
    std::string utf8;
    double x = 0;
    double y = 0; // baseline
    double size = 0;
};

struct MathBox {
    double width = 0;
    double ascent = 0;
    double descent = 0;
    double italic = 0; // the last glyph's italic correction, for a superscript
    std::vector<PlacedGlyph> glyphs;
    std::vector<PlacedRule> rules;
    std::vector<PlacedText> texts;

    // `child` with its baseline's left end at (x, y); sizes stay as they are.
    void add(const MathBox& child, double x, double y);
};

} // namespace zorvi::ui::markdown::math
