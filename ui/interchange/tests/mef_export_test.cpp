// Writing MEF files: the element structure of the format, read back with an
// XML parser, the forms chosen for inhibit and condition gates, the names
// given to ids that are no MEF names, and the refusals.

#include "mef_test_support.hpp"
#include "ui/interchange/mef_export.hpp"
#include "ui/model/project_file.hpp"
#include "xml_tree.hpp"

#include <charconv>

namespace zorvi::ui::mef::testing {
namespace {

// Checks what the MEF exporter writes. Node JSON built by small helpers becomes a validated
// Project, is exported to text, and is then judged in two ways: as an XML tree whose children are
// addressed by position, and by importing it again and comparing the analysis. The first two tests
// share the project from everyKind; the others build small ones of their own. A failed validation
// or export is recorded with its message, after which std::get throws and ends the test.
Project projectFrom(const Json& nodes, const std::string& top = "T") {
    Json file = {{"schemaVersion", 1},
                 {"meta", {{"name", "储罐 区 & 1"}, {"createdAt", ""}, {"updatedAt", ""}}},
                 {"tree", {{"topEventId", top}, {"nodes", nodes}}},
                 {"layout", Json::object()}};
    auto result = validateProject(std::move(file));
    if (auto* message = std::get_if<std::string>(&result)) ADD_FAILURE() << *message;
    return std::get<Project>(std::move(result));
}

Json gateJson(const std::string& id, const std::string& label, Json gate,
              std::vector<std::string> children, const char* kind = "intermediate") {
    return {{"kind", kind},
            {"id", id},
            {"label", label},
            {"gate", std::move(gate)},
            {"children", std::move(children)}};
}

// A null prob leaves the field out altogether, so the event has no probability.
Json leafJson(const std::string& id, const char* kind, const std::string& label, Json prob) {
    Json node = {{"kind", kind}, {"id", id}, {"label", label}};
    if (!prob.is_null()) node["prob"] = std::move(prob);
    return node;
}

// Every kind of node and gate, an id that is no MEF name, labels that need
// escaping and a node the top does not reach.
Project everyKind() {
    Json nodes = Json::object();
    const auto add = [&](Json node) {
        const std::string id = node["id"].get<std::string>();
        nodes[id] = std::move(node);
    };
    add(gateJson("T", "火灾 <爆炸> & \"泄漏\"", {{"type", "and"}}, {"M1", "M2", "M3", "M4"},
                 "top"));
    add(gateJson("M1", "", {{"type", "vote"}, {"k", 2}}, {"X1", "泵 1", "D1"}));
    add(gateJson("M2", "禁门", {{"type", "inhibit"}}, {"X1", "C1"}));
    // C1 stands among the children and is named again as the condition, so the exporter has to
    // take it out of the or.
    Json conditioned = gateJson("M3", "条件或门", {{"type", "or"}}, {"X1", "C1", "D1"});
    conditioned["condition"] = "C1";
    add(conditioned);
    // There is no k here; the exporter is expected to write min 1 for it.
    add(gateJson("M4", "两行\n\t标签", {{"type", "vote"}}, {"D1"}));
    add(leafJson("X1", "basic", "a", 0.1));
    add(leafJson("泵 1", "basic", "泵", 1e-7));
    add(leafJson("D1", "undeveloped", "d", nullptr));
    add(leafJson("C1", "conditional", "c", 1.0 / 3));
    add(leafJson("X9", "basic", "unreachable", 0.5));
    return projectFrom(nodes);
}

std::string exported(const Project& project) {
    auto result = exportProject(project);
    if (auto* refusal = std::get_if<ExportRefusal>(&result)) ADD_FAILURE() << refusal->message;
    return std::get<std::string>(std::move(result));
}

// An index past the end gives an empty element instead of a read out of bounds, so lookups can be
// nested freely: a missing level makes the checks on names fail and the test runs on. The element
// is static because callers keep the reference.
const XmlElement& child(const XmlElement& parent, std::size_t index) {
    static const XmlElement none;
    return index < parent.children.size() ? parent.children[index] : none;
}

// from_chars leaves the value alone when it cannot parse the text, so the -1 stays and can never
// equal a probability.
double parsedFloat(const XmlElement& element) {
    const std::string text = element.attribute("value");
    double value = -1;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

TEST(MefExport, FollowsTheElementStructureOfTheFormat) {
    const std::string xml = exported(everyKind());
    EXPECT_TRUE(xml.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<opsa-mef>\n"));
    std::string error;
    const XmlElement root = parseXml(xml, error);
    ASSERT_EQ(error, "");
    EXPECT_EQ(root.name, "opsa-mef");
    ASSERT_EQ(root.childNames(), std::vector<std::string>{"define-fault-tree"});
    const XmlElement& tree = child(root, 0);
    // Each character that cannot stand in a name becomes one underscore: the space, the & and the
    // space between 区 and 1 give three.
    EXPECT_EQ(tree.attribute("name"), "储罐_区___1");
    // X9 is not among the four events, since T does not reach it. The indices used below rest on
    // this order: 1 to 5 are T and M1 to M4, 6 to 9 are X1, 泵 1, D1 and C1.
    EXPECT_EQ(tree.childNames(),
              (std::vector<std::string>{"label", "define-gate", "define-gate", "define-gate",
                                        "define-gate", "define-gate", "define-basic-event",
                                        "define-basic-event", "define-basic-event",
                                        "define-basic-event"}));
    EXPECT_EQ(child(tree, 0).text, "储罐 区 & 1");

    const XmlElement& top = child(tree, 1);
    EXPECT_EQ(top.attribute("name"), "T");
    EXPECT_EQ(top.childNames(), (std::vector<std::string>{"label", "and"}));
    EXPECT_EQ(child(top, 0).text, "火灾 <爆炸> & \"泄漏\"");
    EXPECT_EQ(child(top, 1).childNames(), std::vector<std::string>(4, "gate"));
    EXPECT_EQ(child(child(top, 1), 3).attribute("name"), "M4");

    // The label of M1 is empty, yet its formula is expected at index 1, so an element must come
    // before it even then. The importer takes the name as the label where none is given, so
    // without it "" would come back as M1.
    const XmlElement& vote = child(child(tree, 2), 1);
    EXPECT_EQ(vote.name, "atleast");
    EXPECT_EQ(vote.attribute("min"), "2");
    EXPECT_EQ(vote.childNames(), std::vector<std::string>(3, "basic-event"));
    EXPECT_EQ(child(vote, 1).attribute("name"), "泵_1");

    const XmlElement& inhibit = child(tree, 3);
    EXPECT_EQ(inhibit.childNames(), (std::vector<std::string>{"label", "and"}));
    EXPECT_EQ(inhibit.comments,
              std::vector<std::string>{"inhibit gate: the AND of its input and its condition"});
    EXPECT_EQ(child(inhibit, 1).childNames(), std::vector<std::string>(2, "basic-event"));

    // The condition joins the gate's own logic over its other inputs.
    const XmlElement& conditioned = child(child(tree, 4), 1);
    EXPECT_EQ(conditioned.name, "and");
    EXPECT_EQ(conditioned.childNames(), (std::vector<std::string>{"or", "basic-event"}));
    EXPECT_EQ(child(conditioned, 0).childNames(), std::vector<std::string>(2, "basic-event"));
    EXPECT_EQ(child(conditioned, 1).attribute("name"), "C1");

    const XmlElement& voteWithoutK = child(tree, 5);
    EXPECT_EQ(child(voteWithoutK, 0).text, "两行\n\t标签");
    EXPECT_EQ(child(voteWithoutK, 1).attribute("min"), "1");

    const XmlElement& x1 = child(tree, 6);
    EXPECT_EQ(x1.childNames(), (std::vector<std::string>{"label", "float"}));
    EXPECT_EQ(child(x1, 1).attribute("value"), "0.1");
    // A basic event carries attributes when its id had to be renamed, with the real id in
    // zorvi-id; X1 above needs none. D1 below uses them for its kind.
    const XmlElement& pump = child(tree, 7);
    EXPECT_EQ(pump.attribute("name"), "泵_1");
    EXPECT_EQ(pump.childNames(), (std::vector<std::string>{"label", "attributes", "float"}));
    EXPECT_EQ(child(child(pump, 1), 0).attribute("name"), "zorvi-id");
    EXPECT_EQ(child(child(pump, 1), 0).attribute("value"), "泵 1");
    EXPECT_EQ(child(pump, 2).attribute("value"), "1e-7");
    const XmlElement& undeveloped = child(tree, 8);
    EXPECT_EQ(undeveloped.childNames(), (std::vector<std::string>{"label", "attributes"}));
    EXPECT_EQ(child(child(undeveloped, 1), 0).attribute("value"), "undeveloped");
    // Exact equality is meant: a third has no finite decimal form, so the digits written must be
    // enough to give back the very same double.
    EXPECT_EQ(parsedFloat(child(child(tree, 9), 2)), 1.0 / 3);
}

TEST(MefExport, ReadsBackAsTheSameAnalysis) {
    const Project project = everyKind();
    auto imported = importText(exported(project));
    // The streamed message is evaluated only when the assertion fails, so std::get does not meet a
    // Project here.
    ASSERT_TRUE(std::holds_alternative<Project>(imported)) << std::get<std::string>(imported);
    const Project& back = std::get<Project>(imported);
    // The inhibit gate comes back as the AND it is; the condition gate as an
    // AND over a gate of its own logic.
    EXPECT_EQ(back.nodes.find("M2")->gate(), Json({{"type", "and"}}));
    // M3_1 is the gate made for the nested or: the parent's id and the number of the subformula.
    // C1 is no child of it, as it stays an input of M3.
    EXPECT_EQ(back.nodes.find("M3_1")->children(), (std::vector<std::string>{"X1", "D1"}));
    EXPECT_EQ(back.nodes.find("泵 1")->prob(), 1e-7);
    EXPECT_EQ(back.nodes.find("D1")->kind(), NodeKind::Undeveloped);
    EXPECT_EQ(back.nodes.find("X9"), nullptr);
    EXPECT_EQ(back.meta["name"], "储罐 区 & 1");
    expectSameAnalysis(analysisOf(back), analysisOf(project));
}

TEST(MefExport, RefusesWhatMefHasNoFormFor) {
    struct Case {
        Json gate;
        std::vector<std::string> children;
        std::string message;
    };
    // projectFrom validates each of these, so the project format accepts them and the refusal is
    // the exporter's own. A k of zero, a fraction or a number held in a string is refused, whereas
    // a missing k is not, as M4 shows.
    const std::vector<Case> cases{
        {{{"type", "xor"}}, {"X1"}, "门 T 的类型 xor 无法写入 MEF"},
        {{{"type", "vote"}, {"k", 0}}, {"X1"}, "表决门 T 的 k 须为正整数，无法写入 MEF"},
        {{{"type", "vote"}, {"k", 1.5}}, {"X1"}, "表决门 T 的 k 须为正整数，无法写入 MEF"},
        {{{"type", "vote"}, {"k", "2"}}, {"X1"}, "表决门 T 的 k 须为正整数，无法写入 MEF"},
        {{{"type", "or"}}, {}, "门 T 没有输入，无法写入 MEF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Json nodes = Json::object();
        nodes["T"] = gateJson("T", "t", c.gate, c.children, "top");
        nodes["X1"] = leafJson("X1", "basic", "x", 0.5);
        auto result = exportProject(projectFrom(nodes));
        ASSERT_TRUE(std::holds_alternative<ExportRefusal>(result));
        EXPECT_EQ(std::get<ExportRefusal>(result).message, c.message);
    }
}

// Ids that are names already keep them whatever their place: a_b stays although "a b" comes first
// and would turn into it. That one gets the suffix _2 instead, and a.b, the third to want the
// name, gets _3. 1a cannot start with a digit and is given a leading underscore; -x- gets one too,
// and its closing hyphen is replaced.
TEST(MefExport, NamesForIdsThatAreNoMefNamesAreDistinct) {
    Json nodes = Json::object();
    nodes["T"] = gateJson("T", "t", {{"type", "or"}}, {"a b", "a_b", "1a", "a.b", "-x-"}, "top");
    for (const std::string id : {"a b", "a_b", "1a", "a.b", "-x-"})
        nodes[id] = leafJson(id, "basic", id, 0.5);
    std::string error;
    const XmlElement root = parseXml(exported(projectFrom(nodes)), error);
    std::vector<std::string> names;
    // The path from the root is the fault tree, then T after the tree's label, then the or after
    // T's own label.
    for (const XmlElement& reference : child(child(child(root, 0), 1), 1).children)
        names.push_back(reference.attribute("name"));
    EXPECT_EQ(names, (std::vector<std::string>{"a_b_2", "a_b", "_1a", "a_b_3", "_-x_"}));
    auto back = importText(exported(projectFrom(nodes)));
    ASSERT_TRUE(std::holds_alternative<Project>(back));
    EXPECT_EQ(std::get<Project>(back).nodes.find("T")->children(),
              (std::vector<std::string>{"a b", "a_b", "1a", "a.b", "-x-"}));
}

} // namespace
} // namespace zorvi::ui::mef::testing
