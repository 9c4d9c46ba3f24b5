#pragma once
// Replays drawing commands on a QPainter. The canvas and the PNG export paint
// through here, the SVG export writes the same commands as elements, so every
// picture of a tree shows the same shapes.

#include "ui/drawing/shapes.hpp"

#include <QColor>
#include <QFont>
#include <string_view>
#include <vector>

class QPainter;
class QPaintDevice;

namespace zorvi::ui::draw {

// A colour as the drawing commands and style values write it: "#RGB",
// "#RRGGBB", "#RRGGBBAA" (alpha last, as in CSS) or "rgba(r, g, b, a)".
// An empty or unreadable string gives an invalid colour, which paints nothing.
QColor cssColor(std::string_view text);

// The font for a text command: the named families first, then the CJK and
// generic ones this system has, at a pixel size that may be fractional on
// `device` (which sets the dots per inch).
QFont fontFor(FontFamily family, double pixelSize, int weight, const QPaintDevice* device);

// How text reaches the raster. Glyphs come from Qt's glyph cache, hinted for
// the screen; but Qt has FreeType darken the stems of CFF faces (the Noto CJK
// ones), which draws Chinese labels near bold next to any SVG viewer. Outlines
// fill the glyphs' own outlines, as SVG renderers do: the exported PNG's way.
enum class TextRendering { Glyphs, Outlines };

void paintShape(QPainter& painter, const Shape& shape, TextRendering text = TextRendering::Glyphs);
void paintShapes(QPainter& painter, const std::vector<Shape>& shapes,
                 TextRendering text = TextRendering::Glyphs);

} // namespace zorvi::ui::draw
