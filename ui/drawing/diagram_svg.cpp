/*
 * Writes a finished picture as SVG text, with the shapes in list order because later elements
 * paint over earlier ones. renderDiagramSvg builds the picture first and passes it on.
 */
#include "ui/drawing/diagram_svg.hpp"

#include "ui/drawing/svg_writer.hpp"

namespace zorvi::ui {

using namespace draw;

std::string diagramSvg(const DiagramPicture& picture) {
    std::string out;
    out.reserve(256 + picture.shapes.size() * 160);
    out += R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox=")";
    // Width and height repeat the view box's size, so one drawing unit is one CSS pixel.
    out += formatNumber(picture.x) + " " + formatNumber(picture.y) + " " +
           formatNumber(picture.width) + " " + formatNumber(picture.height) + "\" width=\"" +
           formatNumber(picture.width) + "\" height=\"" + formatNumber(picture.height) + "\">";
    for (const Shape& shape : picture.shapes) appendSvg(out, shape);
    out += "</svg>";
    return out;
}

std::string renderDiagramSvg(const Project& project, const DiagramSvgOptions& options) {
    return diagramSvg(diagramPicture(project, options));
}

} // namespace zorvi::ui
