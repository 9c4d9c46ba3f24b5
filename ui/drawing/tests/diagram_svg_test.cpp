/*
 * Compares the text that renderDiagramSvg returns with exact fragments, counts and well-formedness
 * checks. A test builds a Project from the short notation of tree(), changes single nodes with
 * edited(), picks scope, label mode, caption and margin through opts(), then searches the
 * resulting string. The expected coordinates, attribute order and digits are literal, so a change
 * in spacing, font size or number formatting shows up here. The random test relies on xmlProblem
 * to judge its output, and the last test checks that checker against known good and bad input.
 */
#include "tests/support/layout_fixtures.hpp"
#include "ui/drawing/diagram_svg.hpp"
#include "xml_check.hpp"

#include <gtest/gtest.h>
#include <random>
#include <regex>

namespace zorvi::ui {
namespace {

using testing::tree;
using testing::withBreaks;

// Replaces one attribute of one node and hands back the changed project. The project comes in by
// value, so several variants can be derived from one base, as the vote test does. The id must
// belong to a node of the project, because the result of find is dereferenced at once.
Project edited(Project project, const std::string& id, const std::string& key, Json value) {
    project.nodes = project.nodes.set(project.nodes.find(id)->with(key, std::move(value)));
    return project;
}

DiagramSvgOptions opts(DiagramScope scope, LabelMode mode = LabelMode::Full,
                       std::string caption = "", double margin = 48) {
    return {std::move(scope), mode, std::move(caption), margin};
}

// The search resumes one character after each hit, so overlapping matches count too: "aa" occurs
// twice in "aaa". An empty part would match at each position and give the length plus one.
int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// "viewBox" and size of the root element.
std::string rootOf(const std::string& svg) {
    // Cuts after the first '>'. With no '>' in the text, npos + 1 wraps to 0 and the result is an
    // empty string, which then fails the comparison.
    return svg.substr(0, svg.find('>') + 1);
}

TEST(DiagramSvg, EmptyPage) {
    // With nothing to draw the page still has a content area of 100 by 100; the default margin of
    // 48 on both sides makes it 196.
    const std::string empty =
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-48 -48 196 196" width="196" height="196">)svg"
        R"svg(<rect x="-48" y="-48" width="196" height="196" fill="#fff"/></svg>)svg";
    EXPECT_EQ(renderDiagramSvg(Project{}), empty);
    // A block that does not exist draws nothing either.
    const Project project = tree("T: X1");
    EXPECT_EQ(renderDiagramSvg(project, opts(DiagramScope::block("M9"))), empty);
    // T is a node of this project, but no break was set for it, so it does not count as a block.
    EXPECT_EQ(renderDiagramSvg(project, opts(DiagramScope::block("T"))), empty);
}

TEST(DiagramSvg, OneGateOneLeaf) {
    // T at (0, 0), X1 straight below at (0, 120): an or gate's connector
    // leaves 10 below the symbol centre and ends on the circle's top.
    const Project project = edited(edited(tree("T: X1"), "T", "label", "顶事件"), "X1", "label",
                                   "一二三四五六七八九十一二三四五六七八九十");
    const std::string svg = renderDiagramSvg(project);
    EXPECT_EQ(
        rootOf(svg),
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-114 -92 228 326" width="228" height="326">)svg");
    // The gate symbol is centred 54 below T. A short line joins the box's bottom edge at 24 to the
    // symbol's top at 38 (54 - 16), and the connector runs from 64 to the circle's top at 92 (120
    // - 28). The label's odd baseline is 12 * 0.35 as a double, printed in full.
    const std::string expected[] = {
        R"svg(<line x1="0" y1="24" x2="0" y2="38" fill="none" stroke="#111" stroke-width="1.3"/>)svg",
        R"svg(<path d="M0 64 V92" fill="none" stroke="#111" stroke-width="1.3"/>)svg",
        R"svg(<g transform="translate(0,54)">)svg",
        R"svg(<rect x="-56" y="-24" width="112" height="48" rx="4" fill="#fff" stroke="#111" stroke-width="1.5"/>)svg",
        R"svg(<text x="60" y="24" text-anchor="start" font-size="9.5" font-weight="600" font-family="ui-monospace, Menlo, Consolas, monospace" xml:lang="zh-CN" fill="#111">T</text>)svg",
        // One line of label, centred on the box.
        R"svg(<text x="0" y="4.199999999999999" text-anchor="middle" font-size="12" font-family="-apple-system, &quot;PingFang SC&quot;, &quot;Microsoft YaHei&quot;, &quot;Noto Sans CJK SC&quot;, sans-serif" xml:lang="zh-CN" fill="#111">顶事件</text>)svg",
        R"svg(<text x="0" y="124" text-anchor="middle" font-size="11" font-family="ui-monospace, Menlo, Consolas, monospace" xml:lang="zh-CN" fill="#111">X<tspan font-size="0.72em" dy="0.16em">1</tspan></text>)svg",
        // Twenty characters under a circle: 8, then 7 and an ellipsis.
        R"svg(sans-serif" xml:lang="zh-CN" fill="#111">一二三四五六七八</text>)svg",
        R"svg(<text x="0" y="176" text-anchor="middle" font-size="11" font-family="-apple-system, &quot;PingFang SC&quot;, &quot;Microsoft YaHei&quot;, &quot;Noto Sans CJK SC&quot;, sans-serif" xml:lang="zh-CN" fill="#111">九十一二三四五…</text>)svg",
    };
    // The search position moves past each match, so the fragments must appear in this order:
    // connectors first, then the symbol, then boxes and texts. Later elements cover earlier ones
    // in SVG, which makes the order part of the result.
    std::size_t at = 0;
    for (const std::string& part : expected) {
        const auto found = svg.find(part, at);
        // Has to stop the test on a miss: adding the length to npos would wrap round and restart
        // the search near the beginning.
        ASSERT_NE(found, std::string::npos) << part << "\nin\n" << svg;
        at = found + part.size();
    }
    EXPECT_TRUE(svg.ends_with("</svg>"));
    EXPECT_EQ(svg.find("<?xml"), std::string::npos);
    // Looks for the bare word, so a style element, a style attribute and names such as font-style
    // are all ruled out. Looks are set by plain attributes alone.
    EXPECT_EQ(svg.find("style"), std::string::npos);
}

TEST(DiagramSvg, GateLabelTwoLinesAndIdMode) {
    const Project project = edited(tree("T: X12"), "T", "label", "主给水泵全部失效导致停堆");
    const std::string full = renderDiagramSvg(project);
    // The twelve characters split into 8 and 4. The two lines stand 15 apart around the baseline
    // of a single line: 4.2 - 7.5 = -3.3 and 4.2 + 7.5 = 11.7. The first value carries its
    // rounding error, so reordering the arithmetic can change the text.
    EXPECT_NE(full.find(R"svg(y="-3.3000000000000007" text-anchor="middle" font-size="12")svg"),
              std::string::npos);
    EXPECT_NE(full.find(R"svg(>主给水泵全部失效</text>)svg"), std::string::npos);
    EXPECT_NE(full.find(R"svg(y="11.7" text-anchor="middle" font-size="12")svg"),
              std::string::npos);
    EXPECT_NE(full.find(R"svg(>导致停堆</text>)svg"), std::string::npos);

    const std::string ids = renderDiagramSvg(project, opts(DiagramScope::merged(), LabelMode::Id));
    EXPECT_EQ(ids.find("主给水泵"), std::string::npos);
    // In Id mode the box narrows from 112 to 52 and the identifier moves from beside the box to
    // its centre.
    EXPECT_NE(ids.find(R"svg(<rect x="-26" y="-24" width="52" height="48")svg"), std::string::npos);
    EXPECT_NE(
        ids.find(
            R"svg(<text x="0" y="4" text-anchor="middle" font-size="11" font-weight="600" font-family="ui-monospace, Menlo, Consolas, monospace" xml:lang="zh-CN" fill="#111">T</text>)svg"),
        std::string::npos);
    EXPECT_NE(ids.find(R"svg(>X<tspan font-size="0.72em" dy="0.16em">12</tspan></text>)svg"),
              std::string::npos);
}

TEST(DiagramSvg, VoteLabelsAndConnectorStarts) {
    const Project base = tree("T: X1 X2 X3");
    // A vote gate without "k" is drawn with k = 1, as the second case shows; n is the number of
    // children. The symbol's centre is at y = 54, so connectors start at 64 below a vote gate (54
    // + 10) and at 70 below the flat-bottomed ones (54 + 16).
    const struct {
        Json gate;
        std::string text;
        std::string stem; // where the connectors leave the symbol
    } cases[] = {
        {{{"type", "vote"}, {"k", 2}}, ">2/3</text>", "M100 64 V"},
        {{{"type", "vote"}}, ">1/3</text>", "M100 64 V"},
        {{{"type", "and"}}, "", "M100 70 V"},
        {{{"type", "inhibit"}}, "", "M100 70 V"},
    };
    for (const auto& c : cases) {
        const std::string svg = renderDiagramSvg(edited(base, "T", "gate", c.gate));
        // An empty text means there is no vote label to look for; counting it would yield the
        // length of the SVG plus one.
        if (!c.text.empty()) {
            EXPECT_EQ(count(svg, c.text), 1) << c.gate;
        }
        // One connector for each child, all leaving from the same point. The pattern ends at "V"
        // so that it fits the straight middle connector as well as the two elbows.
        EXPECT_EQ(count(svg, c.stem), 3) << c.gate;
        EXPECT_EQ(count(svg, R"svg(<circle cx="0" cy="-1" r="2.1")svg"),
                  c.gate["type"] == "vote" ? 0 : 1)
            << c.gate;
    }
    // A condition child counts in n but gets a straight line, not an elbow.
    const Project inhibit = edited(tree("T: X1 C1*"), "T", "gate", {{"type", "vote"}});
    const std::string svg = renderDiagramSvg(inhibit);
    EXPECT_EQ(count(svg, ">1/2</text>"), 1);
    EXPECT_EQ(count(svg, "<path d=\"M"), 2); // the one elbow and the symbol outline
    // The line to the condition leaves the side of the symbol, not its bottom: x = 16 is half the
    // symbol's width and y = 54 is its centre.
    EXPECT_EQ(count(svg, R"svg(<line x1="16" y1="54")svg"), 1);
}

TEST(DiagramSvg, ScopesAndBlockHeaders) {
    const Project project = withBreaks(tree("T: M1 X2; M1: X3"), {{"M1", {300, 200, 2}}});
    const LabelMode id = LabelMode::Id;
    const std::string merged = renderDiagramSvg(project, opts(DiagramScope::merged(), id));
    const std::string main = renderDiagramSvg(project, opts(DiagramScope::main(), id));
    const std::string block = renderDiagramSvg(project, opts(DiagramScope::block("M1"), id));
    // Points down and is centred on (0, 120), the place where M1 would stand if it were not broken
    // out.
    const std::string outMarker = R"svg(<polygon points="-19,103 19,103 0,137")svg";
    // Points up with its centre 57 above the block's root: 200 - 57 = 143, so the tip is at 126
    // and the base at 160.
    const std::string header = R"svg(<polygon points="300,126 319,160 281,160")svg";
    EXPECT_EQ(count(merged, outMarker), 1);
    EXPECT_EQ(count(merged, header), 1);
    EXPECT_EQ(
        count(merged, R"svg(dominant-baseline="central" font-size="12" font-weight="700")svg"), 2);
    EXPECT_EQ(count(main, outMarker), 1);
    // X3 hangs below M1 and must vanish from the main scope together with the block's contents.
    // The digit is matched inside its tspan because identifiers are drawn with subscripts.
    EXPECT_EQ(count(main, ">X<tspan font-size=\"0.72em\" dy=\"0.16em\">3<"), 0);
    // The block alone sits at the origin with its header above it.
    EXPECT_EQ(count(block, R"svg(<polygon points="0,-74 19,-40 -19,-40")svg"), 1);
    // Fills the gap between the header's base at -40 and the top edge of the root's box at -24.
    EXPECT_EQ(count(block, R"svg(<line x1="0" y1="-40" x2="0" y2="-24")svg"), 1);
    EXPECT_EQ(count(block, ">X<tspan font-size=\"0.72em\" dy=\"0.16em\">2<"), 0);
    EXPECT_EQ(
        rootOf(block),
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-82 -145 164 355" width="164" height="355">)svg");
}

TEST(DiagramSvg, TransferReferenceWherePathsStop) {
    // A gate that includes itself unfolds until the instance path limit; the
    // last occurrence is a transfer reference at (0, 60000).
    const Project project = edited(tree("T: M1; M1: M1"), "M1", "label", "回路");
    const std::string svg = renderDiagramSvg(project);
    // Levels are 120 apart, so y = 60000 lies 500 levels below T. The gate above it stands at
    // 59880; its connector starts 64 lower, at 59944, and ends on the triangle's tip at 59983. The
    // adjacent literals after the first entry join into one string ending in "</svg>", which pins
    // the reference as the last thing drawn.
    const std::string expected[] = {
        R"svg(<path d="M0 59944 V59983" fill="none" stroke="#111" stroke-width="1.3"/>)svg",
        R"svg(<polygon points="0,59983 19,60017 -19,60017" fill="#fff" stroke="#111" stroke-width="1.5" stroke-linejoin="round"/>)svg"
        R"svg(<text x="0" y="60013" text-anchor="middle" font-size="10" font-weight="600" font-family="ui-monospace, Menlo, Consolas, monospace" xml:lang="zh-CN" fill="#111">M1</text>)svg"
        R"svg(<text x="0" y="60033" text-anchor="middle" font-size="11" font-family="-apple-system, &quot;PingFang SC&quot;, &quot;Microsoft YaHei&quot;, &quot;Noto Sans CJK SC&quot;, sans-serif" xml:lang="zh-CN" fill="#111">▷ 回路</text></svg>)svg",
    };
    for (const std::string& part : expected) EXPECT_EQ(count(svg, part), 1) << part;
    // The arrow belongs to the label line, so Id mode leaves out both.
    EXPECT_EQ(count(renderDiagramSvg(project, opts(DiagramScope::merged(), LabelMode::Id)), "▷"),
              0);
}

TEST(DiagramSvg, CaptionAndMargin) {
    const Project project = tree("T: X1");
    const std::string plain = renderDiagramSvg(project);
    // A caption adds 28 to the height and leaves the rest of the viewBox alone. Without it the
    // page ends at -92 + 326 = 234; the caption's baseline is 18 below that, at 252.
    const std::string captioned =
        renderDiagramSvg(project, opts(DiagramScope::merged(), LabelMode::Full, "图 1 <泵站>"));
    EXPECT_EQ(
        rootOf(captioned),
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-114 -92 228 354" width="228" height="354">)svg");
    EXPECT_TRUE(captioned.ends_with(
        R"svg(<text x="0" y="252" text-anchor="middle" font-size="13" font-family="-apple-system, &quot;PingFang SC&quot;, &quot;Microsoft YaHei&quot;, &quot;Noto Sans CJK SC&quot;, sans-serif" xml:lang="zh-CN" fill="#555">图 1 &lt;泵站&gt;</text></svg>)svg"));
    EXPECT_EQ(count(plain, "#555"), 0);
    // Margin 0 exposes the bare content bounds. Adding 48 on each side gives the default page: 132
    // + 96 = 228 and 230 + 96 = 326.
    const std::string tight =
        renderDiagramSvg(project, opts(DiagramScope::merged(), LabelMode::Full, "", 0));
    EXPECT_EQ(
        rootOf(tight),
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-66 -44 132 230" width="132" height="230">)svg");
}

TEST(DiagramSvg, HostileLabelsAreEscaped) {
    const Project project = edited(edited(tree("T: X1 C1"), "X1", "label", R"svg(&<>"')svg"), "C1",
                                   "label", "]]><!--\x01\x7f");
    const std::string svg = renderDiagramSvg(project);
    EXPECT_NE(svg.find(">&amp;&lt;&gt;&quot;&#x27;</text>"), std::string::npos);
    // The label has nine characters, one more than a line under a circle holds. \x01 is dropped
    // before wrapping, so the remaining eight stay on one line. \x7f is a legal XML character and
    // is kept.
    EXPECT_NE(svg.find(">]]&gt;&lt;!--\x7f</text>"), std::string::npos);
    EXPECT_EQ(testing::xmlProblem(svg), "");
}

// Random documents with identifiers and labels built from characters that
// break naive writers; every scope and label mode must stay well-formed.
TEST(DiagramSvg, RandomHostileProjectsAreWellFormed) {
    // Mixes markup characters, ready-made entities, control characters and white space with
    // multi-byte text and bad input: U+FFFF, an encoded surrogate and a lone 0xFF byte, none of
    // which XML allows.
    const std::vector<std::string> pieces = {
        "&",    "<",    ">",  "\"", "'",  "]]>",  "<!--",         "&amp;",
        "\x01", "\x0b", "\t", "\n", "泵", "阀门", "\xEF\xBF\xBF", "\xED\xA0\x80",
        "\xFF", "😀",    "X",  "1",  " ",  "/",
    };
    // The fixed seed makes a failure repeatable with the same standard library;
    // uniform_int_distribution may give other values in another one. An added or removed pick()
    // changes everything generated after it.
    std::mt19937 random(2026);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    auto hostile = [&] {
        std::string text;
        for (int i = pick(0, 12); i > 0; --i)
            text += pieces[static_cast<std::size_t>(pick(0, static_cast<int>(pieces.size()) - 1))];
        return text;
    };
    const char* kinds[] = {"basic", "undeveloped", "conditional"};
    const char* types[] = {"and", "or", "vote", "inhibit", "xor"};
    for (int round = 0; round < 40; ++round) {
        const int size = pick(1, 25);
        std::vector<std::string> ids;
        // The suffix keeps identifiers unique even when the random part is empty or repeats, since
        // no piece contains '#'.
        for (int i = 0; i < size; ++i) ids.push_back(hostile() + "#" + std::to_string(i));
        std::vector<NodePtr> nodes;
        Breaks breaks;
        for (int i = 0; i < size; ++i) {
            Json node = {{"id", ids[static_cast<std::size_t>(i)]}, {"label", hostile()}};
            // The first node is a gate in every round. The last one is a leaf unless it is also
            // the first, because it has no later node to refer to.
            const bool gate = i == 0 || (i < size - 1 && pick(0, 2) == 0);
            if (gate) {
                Json children = Json::array();
                // Children come only from later positions, so the graph has no cycles, though a
                // child may appear twice or under several gates. The size check also keeps pick()
                // from getting an empty range such as (1, 0).
                for (int c = pick(0, 4); c > 0 && i + 1 < size; --c)
                    children.push_back(ids[static_cast<std::size_t>(pick(i + 1, size - 1))]);
                node["kind"] = i == 0 ? "top" : "intermediate";
                node["gate"] = {{"type", types[pick(0, 4)]}, {"k", pick(1, 3)}};
                node["children"] = children;
                if (!children.empty() && pick(0, 3) == 0) node["condition"] = children.back();
                // The top event is never broken out. A broken gate need not be reachable from the
                // top, so its block scope is rendered in that state too.
                if (i > 0 && pick(0, 2) == 0)
                    breaks.push_back(
                        {ids[static_cast<std::size_t>(i)],
                         {double(pick(-500, 500)), double(pick(-500, 500)), double(pick(1, 9))}});
            } else {
                node["kind"] = kinds[pick(0, 2)];
            }
            nodes.push_back(std::make_shared<const Node>(node));
        }
        Project project;
        project.topEventId = ids.front();
        project.nodes = NodeMap::fromNodes(nodes);
        if (!breaks.empty()) project.breaks = breaks;
        std::vector<DiagramScope> scopes = {DiagramScope::merged(), DiagramScope::main()};
        for (const auto& entry : breaks) scopes.push_back(DiagramScope::block(entry.first));
        for (const DiagramScope& scope : scopes) {
            for (const LabelMode mode : {LabelMode::Full, LabelMode::Id}) {
                // Each rendering gets a fresh random caption, so caption escaping is exercised
                // along with identifiers and labels.
                const std::string svg = renderDiagramSvg(project, opts(scope, mode, hostile()));
                ASSERT_EQ(testing::xmlProblem(svg), "") << svg;
            }
        }
    }
}

TEST(XmlCheck, FindsFaults) {
    // Each bad case has a single fault: an unclosed element, a repeated attribute, a raw '<' in a
    // value, a second root, a bare ampersand, an undeclared entity, a control character, a
    // malformed byte, and attributes without a space between them.
    const struct {
        std::string xml;
        bool good;
    } cases[] = {
        {R"svg(<svg a="1"><g/><text>x &amp; y</text></svg>)svg", true},
        {R"svg(<svg a="1"><g></svg>)svg", false},
        {R"svg(<svg a="1" a="2"/>)svg", false},
        {R"svg(<svg a="x<y"/>)svg", false},
        {R"svg(<svg a="1"/><svg/>)svg", false},
        {"<svg>a & b</svg>", false},
        {"<svg>&nbsp;</svg>", false},
        {"<svg>\x01</svg>", false},
        {"<svg>\xFF</svg>", false},
        {R"svg(<svg a="1"b="2"/>)svg", false},
    };
    for (const auto& c : cases) EXPECT_EQ(testing::xmlProblem(c.xml).empty(), c.good) << c.xml;
}

} // namespace
} // namespace zorvi::ui
