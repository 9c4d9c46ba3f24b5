#pragma once
// Marks drawn over the diagram for the current interaction: the outlines of
// the selected node's other occurrences and of wire targets, the hover glow,
// the add-child button, the connection port, the wire and the snapping
// guides; with the hit tests for the controls among them. Qt-free.

#include "ui/canvas/canvas_scene.hpp"

#include <optional>
#include <unordered_set>
#include <vector>

namespace zorvi::ui {

namespace marks {
inline constexpr double addChildRadius = 9;
inline constexpr double portRadius = 5;
inline constexpr double portDrop = 74;      // below the gate's centre
inline constexpr double portStripHalf = 14; // the strip that keeps a gate hovered
inline constexpr double portStripEnd = 82;
} // namespace marks

// An outline `grow` units outside the occurrence's shape (content coordinates).
draw::Shape outlineAround(const SceneNode& node, Point origin, double grow, std::string_view color,
                          double width);
// The glow of the hovered occurrence around its outline (occurrenceShapes),
// in its layer's coordinates.
std::vector<draw::Shape> hoverGlow(const draw::Shape& outline);

Point addChildCentre(const SceneNode& gate, Point origin);
std::vector<draw::Shape> addChildButton(Point centre);
Point portCentre(const SceneNode& gate, Point origin);
std::vector<draw::Shape> connectionPort(Point centre);
// The strip from the gate box's bottom down past the port.
bool inPortStrip(const SceneNode& gate, Point origin, Point p);
bool within(Point centre, double radius, Point p);

draw::Shape wireLine(Point from, Point to);
// Guides across the content bounds.
std::vector<draw::Shape> guideLines(std::optional<double> guideV, std::optional<double> guideH,
                                    const ContentRect& content);

// The first occurrence in flattenLayout order of a valid target, not a
// reference or marker, whose centre is close enough to the pointer.
std::optional<NodeRef> wireTargetAt(const CanvasScene& scene, Point p,
                                    const std::vector<Point>& origins,
                                    const std::unordered_set<std::string>& valid);

} // namespace zorvi::ui
