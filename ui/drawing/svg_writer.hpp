#pragma once
// Drawing commands as SVG elements: every property an attribute in SVG's own
// spelling, no style sheet, so any viewer and rasteriser reads it the same.

#include "ui/drawing/shapes.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace zorvi::ui::draw {

// Shortest decimal form that reads back as the same double; integers
// without a decimal point.
std::string formatNumber(double value);

// The five XML escapes; characters XML 1.0 forbids are dropped.
std::string escapeXml(std::string_view text);

void appendSvg(std::string& out, const Shape& shape);
std::string pathData(const Path& path);

} // namespace zorvi::ui::draw
