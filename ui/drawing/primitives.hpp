#pragma once
// The look of a fault tree: event shapes, gate symbols, transfer triangles,
// identifiers, wrapped labels and connectors, with their fixed geometry.
// The canvas passes a selection flag and no colour (palette colours); the
// export passes its near-black ink.

#include "ui/drawing/shapes.hpp"
#include "ui/model/node.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvi::ui::draw {

namespace geometry {
inline constexpr double gateBoxWidth = 112;
inline constexpr double gateBoxWidthCompact = 52;
inline constexpr double gateBoxHeight = 48;
inline constexpr double gateBoxRadius = 4;
inline constexpr double basicRadius = 28;
inline constexpr double undevelopedHalfWidth = 34;
inline constexpr double undevelopedHalfHeight = 28;
inline constexpr double conditionalHalfWidth = 56;
inline constexpr double conditionalHalfWidthCompact = 20;
inline constexpr double conditionalHalfHeight = 16;
inline constexpr double fallbackRadiusX = 36;
inline constexpr double fallbackRadiusY = 22;
inline constexpr double transferHalfWidth = 19;
inline constexpr double transferHalfHeight = 17;
inline constexpr double gateSymbolSize = 32;
inline constexpr double gateSymbolOffset = 54; // below the event's centre
inline constexpr double connectorWidth = 1.3;
inline constexpr double shapeWidth = 1.5;
inline constexpr double selectedShapeWidth = 2.4;
} // namespace geometry

struct ShapeStyle {
    bool selected = false;
    std::optional<std::string> color; // none: the palette's brand colour
};

// The gate symbol of `gateType` ("and", "inhibit", "or", "vote") centred at
// (cx, cy). For vote gates `k` and `n` make the "k/n" text.
Shape gateSymbol(GateType gateType, double cx, double cy, std::string_view color,
                 const std::string& k = "1", const std::string& n = "0");

// The outline of an event of `kind` centred at (cx, cy); none for kind gives
// the fallback ellipse. `boxWidth` / `condHalfWidth` narrow gate boxes and
// conditional hexagons for identifier-only labels.
Shape eventShape(std::optional<NodeKind> kind, double cx, double cy, const ShapeStyle& style = {},
                 double boxWidth = geometry::gateBoxWidth,
                 double condHalfWidth = geometry::conditionalHalfWidth);

enum class Direction { Up, Down };
Shape transferTriangle(double cx, double cy, Direction direction = Direction::Up,
                       const ShapeStyle& style = {});

// An identifier as text runs: trailing decimal digits become a subscript.
std::vector<TextRun> identifierRuns(const std::string& id);

// At most `maxLines` chunks of `perLine` code points; a longer label ends its
// last line in "…".
std::vector<std::string> wrapLabel(std::string_view label, std::size_t perLine,
                                   std::size_t maxLines);

// From (x1, y1) down to the bus at yb, across, and down to (x2, y2), with a
// rounded corner.
Path elbowConnector(double x1, double y1, double x2, double y2, double yb);

} // namespace zorvi::ui::draw
