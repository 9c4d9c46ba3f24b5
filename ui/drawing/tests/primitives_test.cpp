/*
 * Pins the building blocks of the diagram one at a time: gate symbols, event shapes, triangles,
 * subscripts, label wrapping and connector paths. Shapes pass through appendSvg and are compared
 * as complete SVG text; the text helpers and pathData are compared directly. Because the
 * comparison is exact, attribute order and number formatting matter as much as geometry.
 */
#include "ui/drawing/primitives.hpp"
#include "ui/drawing/svg_writer.hpp"

#include <gtest/gtest.h>

namespace zorvi::ui::draw {
namespace {

// appendSvg adds to the end of its target, so a fresh string holds this shape alone.
std::string svg(const Shape& shape) {
    std::string out;
    appendSvg(out, shape);
    return out;
}

TEST(Primitives, GateSymbols) {
    const std::string flat =
        R"(<path d="M-16 16 C-16 -6 -10 -16 0 -16 C10 -16 16 -6 16 16 Z" fill="#fff" stroke="#111" stroke-width="1.6" stroke-linejoin="round"/>)";
    // The base curves from (16, 16) to (-16, 16) with its control point at y = 4. Its middle is at
    // 16/4 + 4/2 + 16/4 = 10, which is why connectors below such a gate start 10 under the centre,
    // not 16.
    const std::string concave =
        R"(<path d="M-16 16 C-16 -6 -10 -16 0 -16 C10 -16 16 -6 16 16 Q0 4 -16 16 Z" fill="#fff" stroke="#111" stroke-width="1.6" stroke-linejoin="round"/>)";
    const std::string open = "<g transform=\"translate(10,-2.5)\">";
    const std::string dot = R"(<circle cx="0" cy="-1" r="2.1" fill="#111"/>)";
    // Each case passes k and n, but only the vote symbol prints them.
    const struct {
        const char* type;
        std::string k, n;
        std::string expected;
    } cases[] = {
        {"and", "1", "2", open + flat + dot + "</g>"},
        {"inhibit", "1", "2", open + flat + dot + "</g>"},
        {"or", "1", "2",
         open + concave +
             R"(<path d="M0 -5 v10 M-5 0 h10" fill="none" stroke="#111" stroke-width="1.4" stroke-linecap="round"/></g>)"},
        {"vote", "2", "3",
         open + concave +
             R"(<text x="0" y="3" text-anchor="middle" font-size="9" font-weight="600" font-family="-apple-system, &quot;PingFang SC&quot;, &quot;Microsoft YaHei&quot;, &quot;Noto Sans CJK SC&quot;, sans-serif" xml:lang="zh-CN" fill="#111">2/3</text></g>)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(svg(gateSymbol(gateTypeFromString(c.type), 10, -2.5, "#111", c.k, c.n)),
                  c.expected)
            << c.type;
}

TEST(Primitives, EventShapesAndTriangles) {
    const ShapeStyle ink{false, "#111"};
    // Shapes are placed by their centre: the box of width 112 at x = 100 starts at 44, and at 74
    // when the width is 52. In the narrow hexagon the half-width is 20, so the inset is 10 where
    // it is normally 12.
    const struct {
        Shape shape;
        std::string expected;
    } cases[] = {
        {eventShape(NodeKind::Top, 100, 50, ink),
         R"(<rect x="44" y="26" width="112" height="48" rx="4" fill="#fff" stroke="#111" stroke-width="1.5"/>)"},
        {eventShape(NodeKind::Intermediate, 100, 50, ink, 52),
         R"(<rect x="74" y="26" width="52" height="48" rx="4" fill="#fff" stroke="#111" stroke-width="1.5"/>)"},
        {eventShape(NodeKind::Basic, 100, 50, ink),
         R"(<circle cx="100" cy="50" r="28" fill="#fff" stroke="#111" stroke-width="1.5"/>)"},
        {eventShape(NodeKind::Undeveloped, 100, 50, ink),
         R"(<path d="M100 22 L134 50 L100 78 L66 50 Z" fill="#fff" stroke="#111" stroke-width="1.5"/>)"},
        {eventShape(NodeKind::Conditional, 100, 50, ink),
         R"(<polygon points="44,50 56,34 144,34 156,50 144,66 56,66" fill="#fff" stroke="#111" stroke-width="1.5" stroke-linejoin="round"/>)"},
        // Narrow hexagon: the inset shrinks to half the half-width.
        {eventShape(NodeKind::Conditional, 0, 0, ink, 112, 20),
         R"(<polygon points="-20,0 -10,-16 10,-16 20,0 10,16 -10,16" fill="#fff" stroke="#111" stroke-width="1.5" stroke-linejoin="round"/>)"},
        {eventShape(std::nullopt, 1, 2, ink),
         R"(<ellipse cx="1" cy="2" rx="36" ry="22" fill="#fff" stroke="#111" stroke-width="1.5"/>)"},
        // On screen: palette colours, and the accent when selected.
        {eventShape(NodeKind::Basic, 0, 0),
         R"(<circle cx="0" cy="0" r="28" fill="#fff" stroke="#1A1E27" stroke-width="1.5"/>)"},
        {eventShape(NodeKind::Basic, 0, 0, {true, std::nullopt}),
         R"(<circle cx="0" cy="0" r="28" fill="#FBEDF5" stroke="#C2338B" stroke-width="2.4"/>)"},
        {transferTriangle(0, 0, Direction::Up, ink),
         R"(<polygon points="0,-17 19,17 -19,17" fill="#fff" stroke="#111" stroke-width="1.5" stroke-linejoin="round"/>)"},
        {transferTriangle(0, 0, Direction::Down, ink),
         R"(<polygon points="-19,-17 19,-17 0,17" fill="#fff" stroke="#111" stroke-width="1.5" stroke-linejoin="round"/>)"},
    };
    for (const auto& c : cases) EXPECT_EQ(svg(c.shape), c.expected);
}

TEST(Primitives, IdentifierSubscripts) {
    using Runs = std::vector<std::pair<std::string, bool>>;
    // Only digits at the very end become a subscript, so "A1B" stays whole. An identifier made up
    // of digits gives a single subscript run with no empty run before it, while an empty one still
    // gives one empty run.
    const struct {
        std::string id;
        Runs expected;
    } cases[] = {
        {"T", {{"T", false}}},
        {"M1", {{"M", false}, {"1", true}}},
        {"X12", {{"X", false}, {"12", true}}},
        {"42", {{"42", true}}},
        {"A1B", {{"A1B", false}}},
        {"泵3", {{"泵", false}, {"3", true}}},
        {"", {{"", false}}},
    };
    for (const auto& c : cases) {
        Runs runs;
        for (const TextRun& run : identifierRuns(c.id)) runs.emplace_back(run.text, run.subscript);
        EXPECT_EQ(runs, c.expected) << c.id;
    }
}

TEST(Primitives, LabelWrappingByCodePoints) {
    using Lines = std::vector<std::string>;
    // Lines are cut at a fixed count, without regard to words. The ellipsis takes one of the
    // places: twenty letters at 8 per line give 8, then 7 and "…". Sixteen letters fill both lines
    // exactly and need none.
    const struct {
        std::string label;
        std::size_t perLine, maxLines;
        Lines expected;
    } cases[] = {
        {"", 8, 2, {}},
        {"abcdefgh", 8, 2, {"abcdefgh"}},
        {"abcdefghi", 8, 2, {"abcdefgh", "i"}},
        {"abcdefghijklmnop", 8, 2, {"abcdefgh", "ijklmnop"}},
        {"abcdefghijklmnopqrst", 8, 2, {"abcdefgh", "ijklmno…"}},
        {"一二三四五六七八九十一二三四五六七八九十", 8, 2, {"一二三四五六七八", "九十一二三四五…"}},
        {"冷却水泵出口阀门卡死", 12, 1, {"冷却水泵出口阀门卡死"}},
        {"冷却水泵出口阀门卡死未能打开", 12, 1, {"冷却水泵出口阀门卡死未…"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wrapLabel(c.label, c.perLine, c.maxLines), c.expected) << c.label;
}

TEST(Primitives, ElbowConnectors) {
    // yb is the height of the horizontal part. The corner radius is at most 7, and smaller where
    // space is short: half the sideways distance (10 / 2 = 5) or the drop left below the bus (87 -
    // 84 = 3). A sideways offset of 0.4 is ignored and gives a straight line at x1.
    const struct {
        double x1, y1, x2, y2, yb;
        std::string expected;
    } cases[] = {
        {0, 70, 0, 126, 84, "M0 70 V126"},
        {0, 70, 0.4, 126, 84, "M0 70 V126"},
        {0, 70, 10, 126, 84, "M0 70 V84 H5 Q10 84 10 89 V126"},
        {0, 70, -100, 126, 84, "M0 70 V84 H-93 Q-100 84 -100 91 V126"},
        {0, 70, 100, 87, 84, "M0 70 V84 H97 Q100 84 100 87 V87"}, // little room below the bus
    };
    for (const auto& c : cases)
        EXPECT_EQ(pathData(elbowConnector(c.x1, c.y1, c.x2, c.y2, c.yb)), c.expected);
}

} // namespace
} // namespace zorvi::ui::draw
