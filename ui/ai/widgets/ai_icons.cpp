/*
 * Describes each icon as a list of line shapes in a 24 by 24 coordinate box, with the given colour
 * on every shape. Painting into a box and making a pixmap both start from aiIconShapes, so an icon
 * has one description for both uses. A guide step's icon is first mapped to one of these by
 * guideIcon.
 */
#include "ui/ai/widgets/ai_icons.hpp"

#include "ui/drawing/line_icon.hpp"
#include "ui/drawing/line_icon_painter.hpp"

namespace zorvi::ui::ai {

using draw::PathStep;
using draw::line_icon::circle;
using draw::line_icon::ellipse;
using draw::line_icon::path;
using draw::line_icon::polyline;
using draw::line_icon::rect;

// The final return covers a value outside the enum with the globe, so callers get a drawable icon
// for any input.
AiIcon guideIcon(GuideIcon icon) {
    switch (icon) {
    case GuideIcon::Globe:
        return AiIcon::Globe;
    case GuideIcon::Key:
        return AiIcon::Key;
    case GuideIcon::Plus:
        return AiIcon::Plus;
    case GuideIcon::Copy:
        return AiIcon::Copy;
    }
    return AiIcon::Globe;
}

// Each shape gets the colour `c` itself. A value outside the enum gives no shapes.
std::vector<draw::Shape> aiIconShapes(AiIcon icon, std::string_view c) {
    switch (icon) {
    case AiIcon::Sparkle:
        // The star's points alternate between outer tips and inner corners around (10, 11); the
        // four lines after it form two small plus signs, centred on (19, 4) and (19, 19).
        return {polyline({{10, 3}, {12, 9}, {18, 11}, {12, 13}, {10, 19}, {8, 13}, {2, 11}, {8, 9}},
                         c, true),
                polyline({{19, 2}, {19, 6}}, c), polyline({{17, 4}, {21, 4}}, c),
                polyline({{19, 17}, {19, 21}}, c), polyline({{17, 19}, {21, 19}}, c)};
    case AiIcon::Close:
        return {polyline({{6, 6}, {18, 18}}, c), polyline({{18, 6}, {6, 18}}, c)};
    case AiIcon::Chevron:
        return {polyline({{7, 10}, {12, 15}, {17, 10}}, c)};
    case AiIcon::Refresh:
        // An open circle of radius 8 around (12, 12), begun at the right and run through the
        // bottom, left and top. Control points 4.4 units from each quarter's ends approximate the
        // arc. The last curve stops at (18.4, 7.2), which leaves the gap, and the arrow head's
        // corner sits at (19, 8).
        return {path({{PathStep::MoveTo, {20, 12}},
                      {PathStep::CubicTo, {20, 16.4, 16.4, 20, 12, 20}},
                      {PathStep::CubicTo, {7.6, 20, 4, 16.4, 4, 12}},
                      {PathStep::CubicTo, {4, 7.6, 7.6, 4, 12, 4}},
                      {PathStep::CubicTo, {14.6, 4, 16.9, 5.2, 18.4, 7.2}}},
                     c),
                polyline({{19, 3}, {19, 8}, {14, 8}}, c)};
    case AiIcon::Eye:
        return {path({{PathStep::MoveTo, {2, 12}},
                      {PathStep::CubicTo, {5, 6.5, 8.5, 5, 12, 5}},
                      {PathStep::CubicTo, {15.5, 5, 19, 6.5, 22, 12}},
                      {PathStep::CubicTo, {19, 17.5, 15.5, 19, 12, 19}},
                      {PathStep::CubicTo, {8.5, 19, 5, 17.5, 2, 12}},
                      {PathStep::Close, {}}},
                     c),
                circle(12, 12, 3, c)};
    case AiIcon::EyeOff:
        // The same outline and pupil as Eye plus a slash. Change both together, or the picture
        // shifts when the key field's button swaps one for the other.
        return {path({{PathStep::MoveTo, {2, 12}},
                      {PathStep::CubicTo, {5, 6.5, 8.5, 5, 12, 5}},
                      {PathStep::CubicTo, {15.5, 5, 19, 6.5, 22, 12}},
                      {PathStep::CubicTo, {19, 17.5, 15.5, 19, 12, 19}},
                      {PathStep::CubicTo, {8.5, 19, 5, 17.5, 2, 12}},
                      {PathStep::Close, {}}},
                     c),
                circle(12, 12, 3, c), polyline({{4, 4}, {20, 20}}, c)};
    case AiIcon::Lock:
        // The shackle starts and ends at y = 11, the top edge of the body, so the two parts meet.
        return {rect(5, 11, 14, 10, 2, c), path({{PathStep::MoveTo, {8, 11}},
                                                 {PathStep::LineTo, {8, 7.5}},
                                                 {PathStep::CubicTo, {8, 5, 10, 3, 12, 3}},
                                                 {PathStep::CubicTo, {14, 3, 16, 5, 16, 7.5}},
                                                 {PathStep::LineTo, {16, 11}}},
                                                c)};
    case AiIcon::Globe:
        return {circle(12, 12, 9, c), ellipse(12, 12, 4, 9, c), polyline({{3, 12}, {21, 12}}, c)};
    case AiIcon::Key:
        return {circle(8, 15, 4, c), polyline({{11, 12}, {20, 3}}, c),
                polyline({{17, 6}, {20, 9}}, c), polyline({{15, 8}, {17, 10}}, c)};
    case AiIcon::Plus:
        return {polyline({{12, 5}, {12, 19}}, c), polyline({{5, 12}, {19, 12}}, c)};
    case AiIcon::Copy:
        // The rear sheet is an open line ending at (16, 8) and (8, 16), on the front sheet's
        // edges, so no line runs through the front sheet.
        return {rect(8, 8, 12, 12, 2, c),
                polyline({{16, 8}, {16, 4}, {4, 4}, {4, 16}, {8, 16}}, c)};
    case AiIcon::ExternalLink:
        return {polyline({{14, 4}, {20, 4}, {20, 10}}, c), polyline({{20, 4}, {11, 13}}, c),
                polyline({{18, 14}, {18, 20}, {4, 20}, {4, 6}, {10, 6}}, c)};
    case AiIcon::ArrowLeft:
        return {polyline({{19, 12}, {5, 12}}, c), polyline({{11, 6}, {5, 12}, {11, 18}}, c)};
    case AiIcon::ArrowRight:
        return {polyline({{5, 12}, {19, 12}}, c), polyline({{13, 6}, {19, 12}, {13, 18}}, c)};
    }
    return {};
}

void paintAiIcon(QPainter& painter, AiIcon icon, const QRectF& box, std::string_view color) {
    draw::paintLineIcon(painter, aiIconShapes(icon, color), box);
}

QPixmap aiIconPixmap(AiIcon icon, int size, std::string_view color, qreal pixelRatio) {
    return draw::lineIconPixmap(aiIconShapes(icon, color), size, pixelRatio);
}

} // namespace zorvi::ui::ai
