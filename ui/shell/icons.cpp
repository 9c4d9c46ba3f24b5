/*
 * Turns an icon name into a short list of shapes, with every coordinate written by hand in a
 * 24-unit box and the caller's colour passed to each shape. A single switch picks the list, and
 * nothing is cached, so each call builds new shapes. Most icons are polylines; curves are paths,
 * whose cubic steps hold two control points and then the end point.
 */
#include "ui/shell/icons.hpp"

#include "ui/drawing/line_icon.hpp"

#include <string>

namespace zorvi::ui {
namespace {

using draw::PathStep;
using draw::line_icon::circle;
using draw::line_icon::path;
using draw::line_icon::polyline;
using draw::line_icon::rect;

// Builds the circle with its own style, where the other shapes get theirs from the line_icon
// helpers. The colour is copied into a string, so the shape does not depend on the caller's view.
draw::Shape dot(double cx, double cy, double r, std::string_view color) {
    return {draw::Circle{cx, cy, r}, {"", std::string(color), 0}};
}

} // namespace

std::vector<draw::Shape> iconShapes(Icon icon, std::string_view c) {
    switch (icon) {
    case Icon::Open:
        // Outlines passed with true list each corner once and do not repeat the first point at the
        // end; open strokes leave the argument out.
        return {polyline({{3, 7}, {3, 19}, {21, 19}, {21, 9}, {12, 9}, {10, 6}, {4, 6}}, c, true)};
    case Icon::Save:
        // The corner is cut from (17, 4) to (20, 7). The lower rectangle starts at y = 13 and is 7
        // high, so it ends on the body's bottom edge at y = 20.
        return {polyline({{4, 4}, {17, 4}, {20, 7}, {20, 20}, {4, 20}}, c, true),
                polyline({{8, 4}, {8, 9}, {15, 9}, {15, 4}}, c), rect(7, 13, 10, 7, 1, c)};
    case Icon::Undo:
        // The arrow head's tip at (4, 10) is also where the shaft starts. The two curves meet at
        // (20, 15), so moving that point means changing both.
        return {polyline({{9, 5}, {4, 10}, {9, 15}}, c),
                path({{PathStep::MoveTo, {4, 10}},
                      {PathStep::LineTo, {14, 10}},
                      {PathStep::CubicTo, {18, 10, 20, 13, 20, 15}},
                      {PathStep::CubicTo, {20, 17, 18, 19, 14, 19}},
                      {PathStep::LineTo, {11, 19}}},
                     c)};
    case Icon::Redo:
        // Undo mirrored about x = 12: every x becomes 24 - x, so the tip goes from 4 to 20 and the
        // tail end from 11 to 13. Change the two together.
        return {polyline({{15, 5}, {20, 10}, {15, 15}}, c),
                path({{PathStep::MoveTo, {20, 10}},
                      {PathStep::LineTo, {10, 10}},
                      {PathStep::CubicTo, {6, 10, 4, 13, 4, 15}},
                      {PathStep::CubicTo, {4, 17, 6, 19, 10, 19}},
                      {PathStep::LineTo, {13, 19}}},
                     c)};
    case Icon::Transfer:
        // The tail stops at x = 7, the triangle's left edge, so it does not run through the
        // inside.
        return {polyline({{7, 5}, {19, 12}, {7, 19}}, c, true), polyline({{2, 12}, {7, 12}}, c)};
    case Icon::Arrange:
        return {rect(3, 4, 8, 7, 1.5, c), rect(13, 4, 8, 7, 1.5, c), rect(3, 14, 8, 6, 1.5, c),
                polyline({{13, 17}, {21, 17}}, c), polyline({{18, 14}, {21, 17}, {18, 20}}, c)};
    case Icon::Compute:
        return {polyline({{7, 4}, {19, 12}, {7, 20}}, c, true)};
    case Icon::Export:
        return {polyline({{12, 15}, {12, 3}}, c), polyline({{7, 8}, {12, 3}, {17, 8}}, c),
                polyline({{4, 13}, {4, 20}, {20, 20}, {20, 13}}, c)};
    case Icon::Tree:
        // The stem leaves the top box at its bottom edge, 3 + 5 = 8, and reaches the left box at
        // its middle, 3 + 6 / 2 = 6. The second connector starts at the fork (12, 12), so the
        // shared stem is drawn once.
        return {rect(9, 3, 6, 5, 1, c), rect(3, 16, 6, 5, 1, c), rect(15, 16, 6, 5, 1, c),
                polyline({{12, 8}, {12, 12}, {6, 12}, {6, 16}}, c),
                polyline({{12, 12}, {18, 12}, {18, 16}}, c)};
    case Icon::NewFile:
        // The plus is centred on the page's width: (6 + 19) / 2 = 12.5, which is where the half
        // units come from.
        return {polyline({{6, 3}, {14, 3}, {19, 8}, {19, 21}, {6, 21}}, c, true),
                polyline({{14, 3}, {14, 8}, {19, 8}}, c), polyline({{12.5, 11}, {12.5, 18}}, c),
                polyline({{9, 14.5}, {16, 14.5}}, c)};
    case Icon::Sparkle:
        return {
            polyline({{12, 3}, {14, 10}, {21, 12}, {14, 14}, {12, 21}, {10, 14}, {3, 12}, {10, 10}},
                     c, true)};
    case Icon::Flame:
        // Each curve begins where the one before ended, and the last returns to the starting point
        // (12, 21).
        return {path({{PathStep::MoveTo, {12, 21}},
                      {PathStep::CubicTo, {7, 21, 5, 17.5, 5, 14.5}},
                      {PathStep::CubicTo, {5, 10, 9, 8, 10, 3}},
                      {PathStep::CubicTo, {13, 5, 14, 8, 14, 10}},
                      {PathStep::CubicTo, {15, 9, 16, 8, 16, 7}},
                      {PathStep::CubicTo, {18, 9, 19, 12, 19, 14.5}},
                      {PathStep::CubicTo, {19, 17.5, 17, 21, 12, 21}},
                      {PathStep::Close, {}}},
                     c)};
    case Icon::Bolt:
        return {polyline({{13, 2}, {5, 13}, {11, 13}, {10, 22}, {19, 10}, {13, 10}}, c, true)};
    case Icon::Warning:
        // The dot spans y = 15.9 to 18.1, clear of the mark's end at 14 and of the base at 20.
        return {polyline({{12, 3}, {22, 20}, {2, 20}}, c, true), polyline({{12, 9}, {12, 14}}, c),
                dot(12, 17, 1.1, c)};
    case Icon::Gear: {
        // The teeth start on the outer ring: the top one ends at y = 5, which is 12 - 7, and the
        // diagonal ones end 5 units away on both axes, about 7.07 from the centre.
        std::vector<draw::Shape> gear{circle(12, 12, 3, c), circle(12, 12, 7, c)};
        const Point teeth[][2] = {{{12, 2}, {12, 5}},   {{12, 19}, {12, 22}}, {{2, 12}, {5, 12}},
                                  {{19, 12}, {22, 12}}, {{5, 5}, {7, 7}},     {{17, 17}, {19, 19}},
                                  {{19, 5}, {17, 7}},   {{5, 19}, {7, 17}}};
        for (const auto& tooth : teeth) gear.push_back(polyline({tooth[0], tooth[1]}, c));
        return gear;
    }
    case Icon::Minimize:
        return {polyline({{7, 12}, {17, 12}}, c)};
    case Icon::Maximize:
        return {rect(7, 7, 10, 10, 0.5, c)};
    case Icon::Close:
        return {polyline({{7, 7}, {17, 17}}, c), polyline({{17, 7}, {7, 17}}, c)};
    }
    // Reached only by a value outside the enumerators; the caller then gets an empty list and has
    // nothing to draw.
    return {};
}

} // namespace zorvi::ui
