#pragma once
// Drawing commands in canvas units, free of any toolkit: the primitives build
// them once and both the SVG writer and the on-screen painter replay them, so
// the exported picture and the canvas cannot disagree.

#include "ui/layout/geometry.hpp"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

namespace zorvi::ui::draw {

enum class LineJoin { Miter, Round };
enum class LineCap { Butt, Round };

// Empty colour strings mean "none".
struct Paint {
    std::string stroke;
    std::string fill;
    double strokeWidth = 0;
    LineJoin join = LineJoin::Miter;
    LineCap cap = LineCap::Butt;
    std::vector<double> dash{}; // alternating dash and gap lengths; empty: solid
};

// The numbers of one path step, held in place: a large tree has tens of
// thousands of connectors, and a heap block per step showed in every profile.
class PathArgs {
public:
    PathArgs() = default;
    PathArgs(std::initializer_list<double> values) {
        for (const double value : values) values_[size_++] = value;
    }
    std::size_t size() const { return size_; }
    double operator[](std::size_t i) const { return values_[i]; }
    const double* begin() const { return values_.data(); }
    const double* end() const { return values_.data() + size_; }

private:
    std::array<double, 6> values_{}; // a cubic Bézier step has the most: six
    std::size_t size_ = 0;
};

// One path step. Upper-case letters take absolute coordinates, lower-case
// relative ones; only the steps the primitives need.
struct PathStep {
    enum Op {
        MoveTo,
        LineTo,
        HorizontalTo,
        VerticalTo,
        RelHorizontal,
        RelVertical,
        QuadTo,
        CubicTo,
        Close
    };
    Op op;
    PathArgs args;
};

struct Path {
    std::vector<PathStep> steps;
};
struct Rect {
    double x, y, width, height, radius;
};
struct Circle {
    double cx, cy, r;
};
struct Ellipse {
    double cx, cy, rx, ry;
};
struct Line {
    double x1, y1, x2, y2;
};
struct Polygon {
    std::vector<Point> points;
};

enum class Anchor { Start, Middle };
enum class Baseline { Alphabetic, Central };
enum class FontFamily { Inherit, Label, Identifier };

// A piece of text; `subscript` pieces are smaller and lowered.
struct TextRun {
    std::string text;
    bool subscript = false;
};

struct Text {
    double x, y;
    std::vector<TextRun> runs;
    Anchor anchor = Anchor::Start;
    Baseline baseline = Baseline::Alphabetic;
    double fontSize = 12;
    int fontWeight = 400;
    FontFamily family = FontFamily::Inherit;
};

struct Shape;

// Children drawn shifted by (dx, dy).
struct Group {
    double dx, dy;
    std::vector<Shape> items;
};

struct Shape {
    std::variant<Path, Rect, Circle, Ellipse, Line, Polygon, Text, Group> geometry;
    Paint paint; // unused by groups; for text only `fill` applies
};

// Font relations shared by every painter: a subscript is 0.72 of the text
// size and lowered by 0.16 of it.
inline constexpr double subscriptScale = 0.72;
inline constexpr double subscriptDrop = 0.16;

// "Noto Sans CJK SC" before the generic family: on Linux that family's Han
// glyphs come from whichever CJK face fontconfig prefers, often the Japanese.
inline constexpr const char* labelFontFamily =
    R"(-apple-system, "PingFang SC", "Microsoft YaHei", "Noto Sans CJK SC", sans-serif)";
inline constexpr const char* identifierFontFamily = "ui-monospace, Menlo, Consolas, monospace";

// Every text is Simplified Chinese, which tells renderers the Han glyph shapes
// to use whatever face they fall back to (identifiers may be Chinese too).
inline constexpr const char* textLanguage = "zh-CN";

} // namespace zorvi::ui::draw
