#pragma once
// A small well-formedness check for the SVG the exporter writes: balanced
// tags, quoted attributes without duplicates, only the five predefined
// entities (and numeric references), valid UTF-8 and no characters XML 1.0
// forbids. Returns the first problem, or an empty string.

#include <string>
#include <string_view>

namespace zorvi::ui::testing {

std::string xmlProblem(std::string_view xml);

} // namespace zorvi::ui::testing
