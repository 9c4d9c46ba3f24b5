/*
 * Builds the shapes of a fault tree as plain values, without painting them. The event outlines and
 * transfer triangles put their geometry around a given centre and share one paint rule, outline();
 * the gate symbol is a group drawn around its own origin and moved into place. The text helpers
 * split identifiers and labels before they become text shapes. No state is kept between calls.
 */
#include "ui/drawing/primitives.hpp"

#include "ui/drawing/palette.hpp"
#include "ui/text/utf8.hpp"

#include <algorithm>
#include <cmath>

namespace zorvi::ui::draw {
namespace {

// Selection wins over a colour given in the style; that colour counts only for an unselected
// shape, and without one the brand colour is used.
Paint outline(const ShapeStyle& style) {
    Paint paint;
    if (style.selected) {
        paint.stroke = palette::accent;
        paint.fill = palette::accentSoft;
        paint.strokeWidth = geometry::selectedShapeWidth;
    } else {
        paint.stroke = style.color ? *style.color : std::string(palette::brand);
        paint.fill = palette::exportPaper;
        paint.strokeWidth = geometry::shapeWidth;
    }
    return paint;
}

PathStep step(PathStep::Op op, PathArgs args = {}) {
    return {op, args};
}

} // namespace

// The coordinates are local to the group, which is moved to (cx, cy); the body spans -16 to 16
// both ways. Each item has its own paint and the group's stays empty. Types other than the four
// tested below give the bare body.
Shape gateSymbol(GateType gateType, double cx, double cy, std::string_view color,
                 const std::string& k, const std::string& n) {
    const std::string ink(color);
    Group group{cx, cy, {}};
    const bool concave = gateType == GateType::Or || gateType == GateType::Vote;
    Path body{{step(PathStep::MoveTo, {-16, 16}),
               step(PathStep::CubicTo, {-16, -6, -10, -16, 0, -16}),
               step(PathStep::CubicTo, {10, -16, 16, -6, 16, 16})}};
    // Bends the base inwards: halfway along, the curve is at 16/4 + 4/2 + 16/4 = 10, the height
    // where gateOutlet starts the connectors. Without this step Close draws a flat base at 16.
    if (concave) body.steps.push_back(step(PathStep::QuadTo, {0, 4, -16, 16}));
    body.steps.push_back(step(PathStep::Close));
    group.items.push_back({body, {ink, std::string(palette::exportPaper), 1.6, LineJoin::Round}});
    if (gateType == GateType::And || gateType == GateType::Inhibit) {
        group.items.push_back({Circle{0, -1, 2.1}, {"", ink, 0}});
    } else if (gateType == GateType::Or) {
        // Each bar is a move to its start and a relative stroke of 10, so both cross at the
        // centre.
        Path plus{{step(PathStep::MoveTo, {0, -5}), step(PathStep::RelVertical, {10}),
                   step(PathStep::MoveTo, {-5, 0}), step(PathStep::RelHorizontal, {10})}};
        group.items.push_back({plus, {ink, "", 1.4, LineJoin::Miter, LineCap::Round}});
    } else if (gateType == GateType::Vote) {
        Text text{0, 3, {{k + "/" + n, false}}, Anchor::Middle};
        text.fontSize = 9;
        text.fontWeight = 600;
        text.family = FontFamily::Label;
        group.items.push_back({text, {"", ink, 0}});
    }
    return {group, {}};
}

// A missing kind, or a value outside the cases, gives the fallback ellipse. boxWidth affects gate
// boxes alone and condHalfWidth the hexagon alone.
Shape eventShape(std::optional<NodeKind> kind, double cx, double cy, const ShapeStyle& style,
                 double boxWidth, double condHalfWidth) {
    Paint paint = outline(style);
    if (!kind)
        return {Ellipse{cx, cy, geometry::fallbackRadiusX, geometry::fallbackRadiusY}, paint};
    switch (*kind) {
    case NodeKind::Top:
    case NodeKind::Intermediate:
        return {Rect{cx - boxWidth / 2, cy - geometry::gateBoxHeight / 2, boxWidth,
                     geometry::gateBoxHeight, geometry::gateBoxRadius},
                paint};
    case NodeKind::Basic:
        return {Circle{cx, cy, geometry::basicRadius}, paint};
    case NodeKind::Undeveloped: {
        const double w = geometry::undevelopedHalfWidth;
        const double h = geometry::undevelopedHalfHeight;
        return {Path{{step(PathStep::MoveTo, {cx, cy - h}), step(PathStep::LineTo, {cx + w, cy}),
                      step(PathStep::LineTo, {cx, cy + h}), step(PathStep::LineTo, {cx - w, cy}),
                      step(PathStep::Close)}},
                paint};
    }
    case NodeKind::Conditional: {
        const double w = condHalfWidth;
        // The slant is 12 at the full half width of 56 but 10 at the compact 20. Limiting it to
        // half of w keeps a flat top edge, 20 long in the compact case, so the corners cannot
        // cross.
        const double r = std::min(12.0, w * 0.5);
        const double h = geometry::conditionalHalfHeight;
        paint.join = LineJoin::Round;
        return {Polygon{{{cx - w, cy},
                         {cx - w + r, cy - h},
                         {cx + w - r, cy - h},
                         {cx + w, cy},
                         {cx + w - r, cy + h},
                         {cx - w + r, cy + h}}},
                paint};
    }
    }
    return {Ellipse{cx, cy, geometry::fallbackRadiusX, geometry::fallbackRadiusY}, paint};
}

// The centre is the middle of the height, not the centroid: tip and base are each 17 away,
// whichever way it points.
Shape transferTriangle(double cx, double cy, Direction direction, const ShapeStyle& style) {
    Paint paint = outline(style);
    paint.join = LineJoin::Round;
    const double w = geometry::transferHalfWidth;
    const double h = geometry::transferHalfHeight;
    if (direction == Direction::Up)
        return {Polygon{{{cx, cy - h}, {cx + w, cy + h}, {cx - w, cy + h}}}, paint};
    return {Polygon{{{cx - w, cy - h}, {cx + w, cy - h}, {cx, cy + h}}}, paint};
}

// "G12" becomes "G" and a subscript "12", "G1A" stays whole, and "12" is a single subscript run.
// An empty id gives one empty run, so the result is never empty.
std::vector<TextRun> identifierRuns(const std::string& id) {
    std::size_t start = id.size();
    while (start > 0 && id[start - 1] >= '0' && id[start - 1] <= '9') --start;
    if (start == id.size()) return {{id, false}};
    std::vector<TextRun> runs;
    if (start > 0) runs.push_back({id.substr(0, start), false});
    runs.push_back({id.substr(start), true});
    return runs;
}

std::vector<std::string> wrapLabel(std::string_view label, std::size_t perLine,
                                   std::size_t maxLines) {
    // Counting code points rather than bytes keeps a multibyte character from being cut in two.
    const std::vector<char32_t> text = decodeUtf8(label);
    std::vector<std::string> lines;
    // With a zero step the loop below would never advance.
    if (perLine == 0) return lines;
    for (std::size_t at = 0; at < text.size() && lines.size() < maxLines; at += perLine) {
        const std::size_t end = std::min(text.size(), at + perLine);
        std::vector<char32_t> chunk(text.begin() + static_cast<std::ptrdiff_t>(at),
                                    text.begin() + static_cast<std::ptrdiff_t>(end));
        // Applies to the last allowed line, and only if text is left over. With 8 per line and 2
        // lines, 16 code points fit untouched; with 17 the second line keeps 7 and gains the
        // ellipsis, so it is still 8 long.
        if (lines.size() + 1 == maxLines && text.size() > perLine * maxLines) {
            chunk.resize(perLine - 1);
            chunk.push_back(U'…');
        }
        lines.push_back(encodeUtf8(chunk));
    }
    return lines;
}

Path elbowConnector(double x1, double y1, double x2, double y2, double yb) {
    // Nearly aligned ends get one vertical line at x1, as a bend this narrow would show as a kink.
    if (std::abs(x2 - x1) < 0.5)
        return {{step(PathStep::MoveTo, {x1, y1}), step(PathStep::VerticalTo, {y2})}};
    const double a = x2 > x1 ? 1 : -1;
    // The radius must fit into half the run across and the drop below the bus, so y2 should not
    // lie above yb. From (0, 70) to (100, 150) with the bus at 84 it is 7: across to 93, round to
    // (100, 91), then down.
    const double r = std::min({7.0, std::abs(x2 - x1) / 2, y2 - yb});
    return {{step(PathStep::MoveTo, {x1, y1}), step(PathStep::VerticalTo, {yb}),
             step(PathStep::HorizontalTo, {x2 - a * r}),
             step(PathStep::QuadTo, {x2, yb, x2, yb + r}), step(PathStep::VerticalTo, {y2})}};
}

} // namespace zorvi::ui::draw
