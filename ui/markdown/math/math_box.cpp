/*
 * Flattens a child box into its parent by copying its items, shifted by (x, y); the parent's
 * width, ascent, descent and italic are left to the caller.
 */
#include "ui/markdown/math/math_box.hpp"

namespace zorvi::ui::markdown::math {

void MathBox::add(const MathBox& child, double x, double y) {
    for (PlacedGlyph g : child.glyphs) {
        g.x += x;
        g.y += y;
        glyphs.push_back(g);
    }
    for (PlacedRule r : child.rules) {
        r.x += x;
        r.y += y;
        rules.push_back(r);
    }
    for (PlacedText t : child.texts) {
        t.x += x;
        t.y += y;
        texts.push_back(std::move(t));
    }
}

} // namespace zorvi::ui::markdown::math
