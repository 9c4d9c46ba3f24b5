/*
 * Checks how drawnRuns reduces text to what an SVG viewer displays. Each case goes from bar
 * notation through runs() to drawnRuns and back through joined(), so one string shows both the
 * cleaned text and the run boundaries.
 */
#include "ui/drawing/drawn_text.hpp"

#include <gtest/gtest.h>

namespace zorvi::ui::draw {
namespace {

// Texts as runs: `|` separates an ordinary run from a subscript one.
std::vector<TextRun> runs(const std::string& text) {
    // Only the first bar separates, so a case can have at most two runs.
    const auto bar = text.find('|');
    if (bar == std::string::npos) return {{text, false}};
    return {{text.substr(0, bar), false}, {text.substr(bar + 1), true}};
}

std::string joined(const std::vector<TextRun>& drawn) {
    std::string out;
    for (std::size_t i = 0; i < drawn.size(); ++i) out += (i ? "|" : "") + drawn[i].text;
    return out;
}

TEST(DrawnText, AsSvgViewersShowIt) {
    // White space collapses across run boundaries: in "X  | 12" the first space survives in its
    // own run and the second run loses its own. Line breaks vanish without leaving a space, while
    // a tab becomes one.
    const struct {
        const char* what;
        std::string text;
        std::string drawn;
    } cases[] = {
        {"plain", "泵A故障", "泵A故障"},
        {"control characters the SVG drops",
         "泵\x01"
         "A\x1F故\x7F障",
         "泵A故\x7F障"},
        {"no XML characters",
         "a\xEF\xBF\xBE"
         "b\xEF\xBF\xBF",
         "ab"},
        {"malformed bytes show as the SVG writes them",
         "a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "b"},
        {"a tab is a space", "A\tB", "A B"},
        {"line breaks go", "A\nB\r\nC\rD", "ABCD"},
        {"spaces in a row are one", "A  \t B", "A B"},
        {"none at either end", " \t泵 A\n ", "泵 A"},
        {"only white space", " \t\n", ""},
        {"across runs: the space stays in its run", "X |12", "X |12"},
        {"across runs: trailing space of the last run", "X|12  ", "X|12"},
        {"across runs: spaces in both are one", "X  | 12", "X |12"},
        {"across runs: leading space before an empty first run", " |12", "|12"},
    };
    for (const auto& c : cases) EXPECT_EQ(joined(drawnRuns(runs(c.text))), c.drawn) << c.what;
    // Subscripts stay subscripts.
    const std::vector<TextRun> id = drawnRuns(runs("X|12"));
    ASSERT_EQ(id.size(), 2u);
    EXPECT_FALSE(id[0].subscript);
    EXPECT_TRUE(id[1].subscript);
}

} // namespace
} // namespace zorvi::ui::draw
