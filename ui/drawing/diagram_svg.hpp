#pragma once
// A diagram as a stand-alone SVG document, near-black on white for printed
// reports.

#include "ui/drawing/diagram_picture.hpp"

#include <string>

namespace zorvi::ui {

// The picture's page as the root element's view box and size, its shapes as
// the elements.
std::string diagramSvg(const DiagramPicture& picture);

std::string renderDiagramSvg(const Project& project, const DiagramSvgOptions& options = {});

} // namespace zorvi::ui
