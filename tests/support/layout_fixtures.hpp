#pragma once
// Small documents for the layout tests, written as text, and a readable form
// of a layout that shows every instance exactly.

#include "ui/layout/layout_types.hpp"
#include "ui/model/project.hpp"

#include <string>
#include <vector>

namespace zorvi::ui::testing {

// "T: M1 M2; M1: X1 C1*; M2: X3": one gate per clause, children in order; a
// child marked * is the gate's condition. The first gate has kind top, the
// others intermediate. Undefined identifiers become leaves: conditional when
// they start with C, undeveloped with D, basic otherwise.
Project tree(const std::string& text);

// The same document with break blocks, in the order given.
Project withBreaks(Project project, const Breaks& breaks);

// One line per instance, in order: "T/M1/X1 0,240", then " transfer" or
// " out" for references and markers.
std::vector<std::string> describe(const std::vector<LayoutInstance>& instances);

} // namespace zorvi::ui::testing
