/*
 * Fits labels in one of two ways, chosen by whether a LabelFit holds a width function: without one
 * it wraps by character count, with one it goes through fitLabel. fitLabel fills a line greedily,
 * steps back to a blank if the text goes on, and shortens the last allowed line to make room for
 * the ellipsis.
 */
#include "ui/drawing/label_fit.hpp"

#include "ui/drawing/primitives.hpp"
#include "ui/text/utf8.hpp"

namespace zorvi::ui::draw {
namespace {

constexpr double kGateLabelWidth = geometry::gateBoxWidth - 8; // 4 px padding each side
constexpr double kConditionLabelWidth = 88;
constexpr double kLabelSize = 12;

} // namespace

std::vector<std::string> fitLabel(std::string_view label, double maxWidth, std::size_t maxLines,
                                  const CharWidth& width) {
    const std::vector<char32_t> text = decodeUtf8(label);
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size() && lines.size() < maxLines) {
        while (at < text.size() && text[at] == U' ' && !lines.empty()) ++at; // no leading blank
        std::size_t end = at;
        double used = 0;
        // The first character is taken even if it is wider than the line; otherwise `end` would
        // stay at `at` and the loop would never advance.
        while (end < text.size() && (end == at || used + width(text[end]) <= maxWidth))
            used += width(text[end++]);
        if (end < text.size()) {
            // Break after the last blank that fits, unless the word fills the line.
            std::size_t blank = end;
            while (blank > at && text[blank] != U' ') --blank;
            // With widths of 1 and a limit of 4, "ab cd" stops at `end` = 4, finds the blank at 2
            // and continues from 3, giving "ab" and "cd". The blank stays in the line until the
            // trimming below.
            if (blank > at) end = blank + 1;
        }
        std::vector<char32_t> line(text.begin() + static_cast<std::ptrdiff_t>(at),
                                   text.begin() + static_cast<std::ptrdiff_t>(end));
        at = end;
        if (lines.size() + 1 == maxLines && at < text.size()) {
            const double ellipsis = width(U'…');
            double lineWidth = 0;
            for (const char32_t c : line) lineWidth += width(c);
            // Characters are dropped from the end until the ellipsis fits too. If it is wider than
            // the limit by itself, the line is just the ellipsis.
            while (!line.empty() && lineWidth + ellipsis > maxWidth) {
                lineWidth -= width(line.back());
                line.pop_back();
            }
            while (!line.empty() && line.back() == U' ') line.pop_back();
            line.push_back(U'…');
        }
        while (!line.empty() && line.back() == U' ') line.pop_back();
        // A line of blanks only is skipped without counting towards `maxLines`, so a blank label
        // gives no lines at all.
        if (!line.empty()) lines.push_back(encodeUtf8(line));
    }
    return lines;
}

LabelFit LabelFit::counted() {
    // An empty function is the mark for counting that gateLines and conditionLine test.
    return LabelFit(nullptr);
}

LabelFit LabelFit::measured(CharWidth width) {
    return LabelFit(std::move(width));
}

std::vector<std::string> LabelFit::gateLines(std::string_view label) const {
    if (!width_) return wrapLabel(label, 8, 2);
    return fitLabel(label, kGateLabelWidth, 2, width_);
}

std::optional<PlacedLine> LabelFit::conditionLine(std::string_view label) const {
    if (!width_) {
        // The label itself when wrapping gives no line: an empty text element.
        const std::vector<std::string> lines = wrapLabel(label, 12, 1);
        return PlacedLine{lines.empty() ? std::string(label) : lines.front(), 11, 4};
    }
    const std::vector<std::string> lines = fitLabel(label, kConditionLabelWidth, 1, width_);
    if (lines.empty()) return std::nullopt;
    // Centred in the hexagon: the baseline 0.35 of the size below the centre.
    return PlacedLine{lines.front(), kLabelSize, kLabelSize * 0.35};
}

} // namespace zorvi::ui::draw
