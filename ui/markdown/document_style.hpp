#pragma once
// The look of rendered Markdown as a text document's style sheet: help pages
// and chat answers share it. Qt's rich text honours margins, colours, weights,
// cell padding and line height, but draws no rounded corners and no padding
// around inline spans. Sizes are whole pixels, since rich text drops a
// fractional pixel size (16.5 px headings are 17, 12.5 px code is 13); line
// heights too (1.78 × 14 px ≈ 25 px), as a percentage would multiply the
// font's own line spacing, not its size.

#include <string>

namespace zorvi::ui::markdown {

std::string documentStyleSheet();

} // namespace zorvi::ui::markdown
