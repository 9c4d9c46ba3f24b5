/*
 * Turns scene nodes and pointer positions into shapes to paint over the diagram, and answers which
 * control or node a point hits. A node's position is relative to its layer, so the functions that
 * take a node add the layer's origin first, and the same origins must serve drawing and hit
 * testing or the two drift apart. The centre functions feed both the shape builders and the radius
 * test. Nothing is kept between calls.
 */
#include "ui/canvas/canvas_marks.hpp"

#include "ui/drawing/primitives.hpp"
#include "ui/style/colors.hpp"

#include <cmath>

namespace zorvi::ui {
namespace {

using namespace draw;

Paint outlinePaint(std::string_view color, double width) {
    return {std::string(color), "", width, LineJoin::Round};
}

} // namespace

// The role is tested before the kind, so a Basic node drawn as a Reference gets a triangle, not a
// circle. The kind matters only for the other roles, and a node without one gets the fallback
// ellipse.
Shape outlineAround(const SceneNode& node, Point origin, double grow, std::string_view color,
                    double width) {
    const double x = node.at.x + origin.x;
    const double y = node.at.y + origin.y;
    const Paint paint = outlinePaint(color, width);
    if (node.role == InstanceRole::Reference || node.role == InstanceRole::Marker) {
        // From `grow` − 1 above the apex to `grow` − 1 below the base, `grow` wider.
        const double w = geometry::transferHalfWidth + grow;
        const double h = geometry::transferHalfHeight + grow - 1;
        // y grows downwards, so a marker's triangle has its base on top and its apex below, the
        // reverse of a reference's.
        if (node.role == InstanceRole::Marker)
            return {Polygon{{{x - w, y - h}, {x + w, y - h}, {x, y + h}}}, paint};
        return {Polygon{{{x, y - h}, {x + w, y + h}, {x - w, y + h}}}, paint};
    }
    if (!node.kind)
        return {Ellipse{x, y, geometry::fallbackRadiusX + grow, geometry::fallbackRadiusY + grow},
                paint};
    switch (*node.kind) {
    case NodeKind::Top:
    case NodeKind::Intermediate:
        // The rectangle starts at its top-left corner: with a `grow` of 4 it moves 4 up and left
        // and gains 8 in each dimension, which keeps it centred on the node.
        return {Rect{x - geometry::gateBoxWidth / 2 - grow, y - geometry::gateBoxHeight / 2 - grow,
                     geometry::gateBoxWidth + 2 * grow, geometry::gateBoxHeight + 2 * grow, 5},
                paint};
    case NodeKind::Basic:
        return {Circle{x, y, geometry::basicRadius + grow}, paint};
    case NodeKind::Undeveloped: {
        const double w = geometry::undevelopedHalfWidth + grow;
        const double h = geometry::undevelopedHalfHeight + grow;
        return {Polygon{{{x, y - h}, {x + w, y}, {x, y + h}, {x - w, y}}}, paint};
    }
    case NodeKind::Conditional: {
        const double w = geometry::conditionalHalfWidth + grow;
        const double h = geometry::conditionalHalfHeight + grow;
        // Inset of the four upper and lower corners from the side points. It stays 12 whatever
        // `grow` is.
        const double r = 12;
        return {Polygon{{{x - w, y},
                         {x - w + r, y - h},
                         {x + w - r, y - h},
                         {x + w, y},
                         {x + w - r, y + h},
                         {x - w + r, y + h}}},
                paint};
    }
    }
    // Each case above returns, so only a kind value without a case gets here.
    return {Ellipse{x, y, geometry::fallbackRadiusX + grow, geometry::fallbackRadiusY + grow},
            paint};
}

std::vector<Shape> hoverGlow(const Shape& outline) {
    // A blurred accent shadow, approximated by two widening translucent strokes.
    std::vector<Shape> glow;
    // The wider ring comes first, so painting in list order puts the narrower one on top of it.
    for (const auto& [width, colour] :
         {std::pair{7.0, palette::hoverGlowOuter}, std::pair{3.5, palette::hoverGlowInner}}) {
        Shape ring = outline;
        ring.paint.stroke = std::string(colour);
        ring.paint.fill = "";
        ring.paint.strokeWidth = width;
        ring.paint.join = LineJoin::Round;
        glow.push_back(std::move(ring));
    }
    return glow;
}

// The button is centred on the bottom-right corner of the gate's box, so only about a quarter of
// it overlaps the box.
Point addChildCentre(const SceneNode& gate, Point origin) {
    return {gate.at.x + origin.x + geometry::gateBoxWidth / 2,
            gate.at.y + origin.y + geometry::gateBoxHeight / 2};
}

std::vector<Shape> addChildButton(Point c) {
    const std::string white(palette::onFill);
    // The disc must come first, or it would cover the plus sign. The bars reach 5 from the centre,
    // inside the radius of 9.
    return {{Circle{c.x, c.y, marks::addChildRadius}, {"", std::string(palette::accent), 0}},
            {Line{c.x - 5, c.y, c.x + 5, c.y}, {white, "", 1.6, LineJoin::Round, LineCap::Round}},
            {Line{c.x, c.y - 5, c.x, c.y + 5}, {white, "", 1.6, LineJoin::Round, LineCap::Round}}};
}

Point portCentre(const SceneNode& gate, Point origin) {
    return {gate.at.x + origin.x, gate.at.y + origin.y + marks::portDrop};
}

std::vector<Shape> connectionPort(Point c) {
    return {{Circle{c.x, c.y, marks::portRadius},
             {std::string(palette::accent), std::string(palette::surface), 1.6}}};
}

// Edges count as inside. The port spans 69 to 79 below the gate's centre, and the strip runs on to
// 82, so a pointer moving straight down from the box to the port stays within it.
bool inPortStrip(const SceneNode& gate, Point origin, Point p) {
    const double x = gate.at.x + origin.x;
    const double y = gate.at.y + origin.y;
    return std::abs(p.x - x) <= marks::portStripHalf && p.y >= y + geometry::gateBoxHeight / 2 &&
           p.y <= y + marks::portStripEnd;
}

// The rim counts as a hit: for a radius of 9, an offset of (5, 5) is about 7.1 away and hits,
// while (7, 7) is about 9.9 away and misses.
bool within(Point centre, double radius, Point p) {
    return std::hypot(p.x - centre.x, p.y - centre.y) <= radius;
}

Shape wireLine(Point from, Point to) {
    return {Line{from.x, from.y, to.x, to.y},
            {std::string(palette::accent), "", 1.8, LineJoin::Round, LineCap::Butt, {5, 4}}};
}

// Either guide may be absent; with neither, the result is empty.
std::vector<Shape> guideLines(std::optional<double> guideV, std::optional<double> guideH,
                              const ContentRect& content) {
    const Paint paint{std::string(palette::accent), "", 1, LineJoin::Miter, LineCap::Butt, {6, 4}};
    std::vector<Shape> out;
    if (guideV)
        out.push_back({Line{*guideV, content.y, *guideV, content.y + content.height}, paint});
    if (guideH)
        out.push_back({Line{content.x, *guideH, content.x + content.width, *guideH}, paint});
    return out;
}

// `origins` is indexed by layer and needs an entry for each layer of the scene. The first match
// wins even if a later node is nearer. The result holds indexes, so it has meaning only for this
// scene.
std::optional<NodeRef> wireTargetAt(const CanvasScene& scene, Point p,
                                    const std::vector<Point>& origins,
                                    const std::unordered_set<std::string>& valid) {
    for (std::size_t l = 0; l < scene.layers.size(); ++l) {
        const std::vector<SceneNode>& nodes = scene.layers[l].nodes;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const SceneNode& node = nodes[i];
            if (node.role != InstanceRole::Gate && node.role != InstanceRole::Leaf) continue;
            if (!valid.contains(node.nodeId)) continue;
            const bool gate = node.role == InstanceRole::Gate;
            const double dx = std::abs(node.at.x + origins[l].x - p.x);
            const double dy = std::abs(node.at.y + origins[l].y - p.y);
            // Gates accept a wider, flatter box than leaves: a pointer 50 to the side and 10 below
            // the centre hits a gate but misses a leaf, whose limit sideways is 36.
            if (dx <= (gate ? 56 : 36) && dy <= (gate ? 24 : 28)) return NodeRef{l, i};
        }
    }
    return std::nullopt;
}

} // namespace zorvi::ui
