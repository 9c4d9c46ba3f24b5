#pragma once
// The advances of the label font the canvas paints with, for fitting labels
// into boxes (LabelFit::measured).

#include "ui/drawing/label_fit.hpp"

namespace zorvi::ui::draw {

// Advances of the 12 px label font, each character measured once; copies
// share what was measured.
CharWidth measuredLabelWidth();

} // namespace zorvi::ui::draw
