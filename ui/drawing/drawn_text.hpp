#pragma once
// Text as SVG viewers draw it, for the painter that replays the same text
// commands: the PNG and the canvas then show what the exported SVG shows.

#include "ui/drawing/shapes.hpp"

#include <vector>

namespace zorvi::ui::draw {

// Characters XML cannot carry are left out, as the SVG writer leaves them
// out; then SVG's default white-space rule across the runs: line breaks
// go, a tab is a space, spaces in a row are one, none at either end.
std::vector<TextRun> drawnRuns(const std::vector<TextRun>& runs);

} // namespace zorvi::ui::draw
