#pragma once
// How a label is fitted into the box or hexagon it is drawn in. Exported
// pictures count characters, since every renderer measures the text its own
// way; the canvas measures the advances of the font it paints with.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvi::ui::draw {

// Advance of one character of the 12 px label font, in content units.
using CharWidth = std::function<double(char32_t)>;

// At most `maxLines` lines no wider than `maxWidth`, broken after the last
// space that fits, or inside a word too long for a line; text that does not
// fit ends the last line in "…".
std::vector<std::string> fitLabel(std::string_view label, double maxWidth, std::size_t maxLines,
                                  const CharWidth& width);

// One line of text placed relative to the centre of what holds it.
struct PlacedLine {
    std::string text;
    double size = 12;
    double dy = 0; // baseline below the centre
};

class LabelFit {
public:
    // Eight characters to a gate's line, twelve in a hexagon.
    static LabelFit counted();
    // Measured against the gate box's inner width and the hexagon's 88 units.
    static LabelFit measured(CharWidth width);

    // A gate's label: at most two lines, centred in its box in the 12 px font.
    std::vector<std::string> gateLines(std::string_view label) const;
    // A conditional event's label on one line, if anything is drawn.
    std::optional<PlacedLine> conditionLine(std::string_view label) const;

private:
    explicit LabelFit(CharWidth width)
        : width_(std::move(width)) {}
    CharWidth width_; // none: counted in characters
};

} // namespace zorvi::ui::draw
