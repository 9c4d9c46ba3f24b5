/*
 * Tests how project files are validated, read, written and checked before saving, and how a path
 * becomes a display name. The validation tables start from one valid document, change it and
 * compare the exact message, so they fix the wording as well as the order of the checks. A
 * ProjectResult holds either a project or an error text, and projectOf and errorOf take out the
 * half a test needs. The writing tests compare whole texts, so key order, number format and
 * indentation count too.
 */
#include "ui/model/project_file.hpp"
#include "ui/model/templates.hpp"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <sstream>

namespace zorvi::ui {
namespace {

// Opened in binary so that line ends reach the comparison unchanged. A file that cannot be opened
// gives an empty text and no error, so a caller should check for that.
std::string readFixture(const std::string& name) {
    std::ifstream in(std::string(ZORVI_UI_FIXTURES) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The returned reference points into the result, so for a temporary it holds just until the end of
// the full expression; copy it to keep it longer. The fixed text for success is static and lets a
// test compare success and failure in the same way.
const std::string& errorOf(const ProjectResult& result) {
    static const std::string none = "(no error)";
    auto* error = std::get_if<std::string>(&result);
    return error ? *error : none;
}

Project projectOf(const ProjectResult& result) {
    auto* project = std::get_if<Project>(&result);
    // This records a failure with the error text but does not stop the test, so an empty project
    // is returned for the remaining lines to work on.
    EXPECT_NE(project, nullptr) << errorOf(result);
    return project ? *project : Project();
}

// Top T (or) over M1 and X2; M1 (and) over X1 and X2, so X2 is shared.
Json validFile() {
    // Builds a new document on each call, so a change made for one case cannot reach the next. The
    // node order T, M1, X1, X2 matters to the tests that expect the first bad node to be reported.
    return Json::parse(R"({
      "schemaVersion": 1,
      "meta": {"name": "t"},
      "tree": {"topEventId": "T", "nodes": {
        "T": {"kind": "top", "id": "T", "label": "顶", "gate": {"type": "or"}, "children": ["M1", "X2"]},
        "M1": {"kind": "intermediate", "id": "M1", "label": "", "gate": {"type": "and"}, "children": ["X1", "X2"]},
        "X1": {"kind": "basic", "id": "X1", "label": "a", "prob": 0.1},
        "X2": {"kind": "basic", "id": "X2", "label": "b"}}},
      "layout": {}})");
}

Json& nodeIn(Json& file, const char* id) {
    // The lookup adds a missing key with a null value, so a mistyped id would create a broken node
    // instead of failing here.
    return file["tree"]["nodes"][id];
}

TEST(ValidateProject, EachCheckHasItsMessage) {
    using Change = std::function<void(Json&)>;
    struct Case {
        const char* name;
        Change change;
        const char* message;
    };
    // Cases with two faults show which check comes first. The order they fix is: the nodes one by
    // one, then the top event, then the child references.
    const Case cases[] = {
        {"array", [](Json& f) { f = Json::array(); }, "不是有效的 .zorvi 文件"},
        {"string", [](Json& f) { f = "x"; }, "不是有效的 .zorvi 文件"},
        {"no version", [](Json& f) { f.erase("schemaVersion"); }, "不支持的文件版本"},
        {"version 2", [](Json& f) { f["schemaVersion"] = 2; }, "不支持的文件版本"},
        {"version as text", [](Json& f) { f["schemaVersion"] = "1"; }, "不支持的文件版本"},
        {"no tree", [](Json& f) { f.erase("tree"); }, "缺少 tree"},
        {"tree is a list", [](Json& f) { f["tree"] = Json::array(); }, "缺少 tree"},
        {"no top id", [](Json& f) { f["tree"].erase("topEventId"); }, "topEventId 非法"},
        {"numeric top id", [](Json& f) { f["tree"]["topEventId"] = 1; }, "topEventId 非法"},
        {"no nodes", [](Json& f) { f["tree"].erase("nodes"); }, "nodes 非法"},
        {"nodes is a list", [](Json& f) { f["tree"]["nodes"] = Json::array(); }, "nodes 非法"},
        {"__proto__", [](Json& f) { f["tree"]["nodes"]["__proto__"] = 1; },
         "非法节点 id：__proto__"},
        {"prototype", [](Json& f) { f["tree"]["nodes"]["prototype"] = nullptr; },
         "非法节点 id：prototype"},
        {"constructor", [](Json& f) { f["tree"]["nodes"]["constructor"] = Json::object(); },
         "非法节点 id：constructor"},
        {"node not an object", [](Json& f) { nodeIn(f, "X1") = Json::array(); },
         "节点 X1 形状非法"},
        {"id differs in case", [](Json& f) { nodeIn(f, "X1")["id"] = "x1"; },
         "节点 X1 的 id 字段不一致"},
        {"id missing", [](Json& f) { nodeIn(f, "X1").erase("id"); }, "节点 X1 的 id 字段不一致"},
        {"unknown kind", [](Json& f) { nodeIn(f, "X1")["kind"] = "Basic"; }, "节点 X1 种类非法"},
        {"kind missing", [](Json& f) { nodeIn(f, "X1").erase("kind"); }, "节点 X1 种类非法"},
        {"label missing", [](Json& f) { nodeIn(f, "X1").erase("label"); }, "节点 X1 缺少名称"},
        {"label a number", [](Json& f) { nodeIn(f, "X1")["label"] = 3; }, "节点 X1 缺少名称"},
        {"gate missing", [](Json& f) { nodeIn(f, "M1").erase("gate"); }, "门 M1 缺少 gate"},
        {"gate a string", [](Json& f) { nodeIn(f, "M1")["gate"] = "and"; }, "门 M1 缺少 gate"},
        {"gate type a number", [](Json& f) { nodeIn(f, "T")["gate"]["type"] = 1; },
         "门 T 缺少 gate"},
        {"children missing", [](Json& f) { nodeIn(f, "M1").erase("children"); },
         "门 M1 的 children 非法"},
        {"child a number", [](Json& f) { nodeIn(f, "M1")["children"][1] = 2; },
         "门 M1 的 children 非法"},
        {"prob above 1", [](Json& f) { nodeIn(f, "X1")["prob"] = 1.5; },
         "事件 X1 概率非法（须为 0~1 的有限数）"},
        {"prob negative", [](Json& f) { nodeIn(f, "X1")["prob"] = -0.1; },
         "事件 X1 概率非法（须为 0~1 的有限数）"},
        {"prob as text", [](Json& f) { nodeIn(f, "X1")["prob"] = "0.1"; },
         "事件 X1 概率非法（须为 0~1 的有限数）"},
        {"prob infinite",
         [](Json& f) { nodeIn(f, "X1")["prob"] = std::numeric_limits<double>::infinity(); },
         "事件 X1 概率非法（须为 0~1 的有限数）"},
        {"first bad node wins",
         [](Json& f) {
             // X2 is spoiled first, but X1 stands earlier in the file, so the message must name
             // X1.
             nodeIn(f, "X2")["id"] = "y";
             nodeIn(f, "X1")["label"] = nullptr;
         },
         "节点 X1 缺少名称"},
        {"node checks before the top",
         [](Json& f) {
             // Both the top event and a node are wrong. The node's message is expected, so the
             // nodes are checked before the top event is looked up.
             f["tree"]["topEventId"] = "nowhere";
             nodeIn(f, "X2")["prob"] = 2;
         },
         "事件 X2 概率非法（须为 0~1 的有限数）"},
        {"top names no node", [](Json& f) { f["tree"]["topEventId"] = "Q"; },
         "topEventId 指向不存在的节点"},
        {"top before children",
         [](Json& f) {
             // The missing top event must be reported ahead of the missing child X9.
             f["tree"]["topEventId"] = "Q";
             nodeIn(f, "M1")["children"].push_back("X9");
         },
         "topEventId 指向不存在的节点"},
        {"missing child", [](Json& f) { nodeIn(f, "M1")["children"].push_back("X9"); },
         "节点 M1 的子节点 X9 不存在"},
        {"two gates list each other", [](Json& f) { nodeIn(f, "M1")["children"].push_back("T"); },
         "树中存在环（子节点引用形成回路）"},
        {"gate lists itself", [](Json& f) { nodeIn(f, "M1")["children"].push_back("M1"); },
         "树中存在环（子节点引用形成回路）"},
        {"cycle away from the top",
         [](Json& f) {
             // A and B list each other, and no path from T leads to them. A search for cycles that
             // began at the top event alone would miss this one.
             f["tree"]["nodes"]["A"] = {{"kind", "intermediate"},
                                        {"id", "A"},
                                        {"label", ""},
                                        {"gate", {{"type", "or"}}},
                                        {"children", {"B"}}};
             f["tree"]["nodes"]["B"] = {{"kind", "intermediate"},
                                        {"id", "B"},
                                        {"label", ""},
                                        {"gate", {{"type", "or"}}},
                                        {"children", {"A"}}};
         },
         "树中存在环（子节点引用形成回路）"},
    };
    for (const auto& c : cases) {
        Json file = validFile();
        c.change(file);
        // The whole message is compared, so a change of wording in the validator has to be made
        // here too.
        EXPECT_EQ(errorOf(validateProject(file)), c.message) << c.name;
    }
}

// These documents must open although they look odd. A stricter validator would turn away files
// that can be opened now, and a case here would fail.
TEST(ValidateProject, AcceptsWhatItDoesNotCheck) {
    using Change = std::function<void(Json&)>;
    struct Case {
        const char* name;
        Change change;
    };
    const Case cases[] = {
        {"as it is", [](Json&) {}},
        {"version 1.0", [](Json& f) { f["schemaVersion"] = 1.0; }},
        {"null prob", [](Json& f) { nodeIn(f, "X1")["prob"] = nullptr; }},
        {"prob 0", [](Json& f) { nodeIn(f, "X1")["prob"] = 0; }},
        {"prob 1", [](Json& f) { nodeIn(f, "X1")["prob"] = 1; }},
        {"unknown gate type and k",
         [](Json& f) {
             // The type has to be a string, but its value is free, and k is not looked at.
             nodeIn(f, "M1")["gate"] = {{"type", "xor"}, {"k", "two"}};
         }},
        {"condition not a child", [](Json& f) { nodeIn(f, "M1")["condition"] = "nowhere"; }},
        {"leaf children are not followed",
         [](Json& f) {
             // This list holds an unknown id and a number. Either one would be an error on a gate,
             // but the children of a basic event are not read as references.
             nodeIn(f, "X1")["children"] = {"nowhere", 3};
         }},
        {"prob on a gate is not checked", [](Json& f) { nodeIn(f, "M1")["prob"] = 7; }},
        {"unreachable node, no top kind",
         [](Json& f) {
             // The top event need not have the kind top, and a node that cannot be reached from
             // it, such as Z, may stay in the file.
             nodeIn(f, "T")["kind"] = "intermediate";
             f["tree"]["nodes"]["Z"] = {{"kind", "top"},
                                        {"id", "Z"},
                                        {"label", "z"},
                                        {"gate", {{"type", "and"}}},
                                        {"children", {"X1"}}};
         }},
        {"child listed twice", [](Json& f) { nodeIn(f, "M1")["children"].push_back("X1"); }},
        {"no meta, layout or breaks",
         [](Json& f) {
             // These two parts are optional; the valid document has no breaks to begin with.
             f.erase("meta");
             f.erase("layout");
         }},
    };
    for (const auto& c : cases) {
        Json file = validFile();
        c.change(file);
        EXPECT_EQ(errorOf(validateProject(file)), "(no error)") << c.name;
    }
}

TEST(ValidateProject, NodeCountLimitComesBeforeAnyNode) {
    // Each generated entry ends with a comma, so extra must supply the last entry, or the text
    // would not be valid JSON.
    auto fileWith = [](std::size_t count, const std::string& extra) {
        std::string text = R"({"schemaVersion": 1, "tree": {"topEventId": "X0", "nodes": {)";
        for (std::size_t i = 0; i < count; ++i) {
            std::string id = "\"X" + std::to_string(i) + "\"";
            text += id + R"(: {"kind": "basic", "id": )" + id + R"(, "label": ""},)";
        }
        return text + extra + "}}}";
    };
    // One node fewer than the limit is generated and Y is added as the last, so the document holds
    // exactly kMaxNodes nodes and must still open.
    const Project atLimit = projectOf(
        parseProject(fileWith(kMaxNodes - 1, R"("Y": {"kind": "basic", "id": "Y", "label": ""})")));
    EXPECT_EQ(atLimit.nodes.size(), kMaxNodes);
    // One entry too many, and that entry is not even an object. The message about the size shows
    // that the entries are counted before their contents are checked.
    EXPECT_EQ(errorOf(parseProject(fileWith(kMaxNodes, R"("garbage": "not even an object")"))),
              "文件过大（节点过多）");
}

TEST(ValidateProject, ReadsTheDocument) {
    Json file = validFile();
    // X9 is not among the children of M1, so conditionOf ignores it below, while conditionField
    // still returns what the file says.
    nodeIn(file, "M1")["condition"] = "X9";
    nodeIn(file, "X1")["prob"] = nullptr;
    const Project project = projectOf(validateProject(file));
    EXPECT_EQ(project.topEventId, "T");
    EXPECT_EQ(project.meta, Json({{"name", "t"}}));
    std::string order;
    for (const Node& node : project.nodes) order += node.id() + " ";
    // The map must keep the order of the file, which is not alphabetical.
    EXPECT_EQ(order, "T M1 X1 X2 ");
    EXPECT_EQ(conditionOf(project.nodes.find("M1")), std::nullopt);
    EXPECT_EQ(project.nodes.find("M1")->conditionField(), "X9");
    EXPECT_EQ(project.nodes.find("X1")->prob(), std::nullopt);
    // A null prob reads as unset but stays in the node's JSON, so the key is not lost on saving.
    EXPECT_EQ(project.nodes.find("X1")->json()["prob"], nullptr); // kept as read
    EXPECT_FALSE(project.breaks.has_value());

    const Project empty =
        projectOf(parseProject(R"({"schemaVersion": 1, "tree": {"topEventId": "", "nodes": {}}})"));
    EXPECT_EQ(empty.topEventId, "");
    EXPECT_TRUE(empty.nodes.empty());
    // A file without meta gets a default one with these three fields.
    EXPECT_EQ(empty.meta, Json({{"name", "未命名"}, {"createdAt", ""}, {"updatedAt", ""}}));
}

TEST(ParseProject, NotJsonGivesTheParserMessage) {
    const std::string error = errorOf(parseProject("{\"schemaVersion\": 1,"));
    // The text breaks off after a comma. Just a part of the parser's message is compared, while
    // JSON that parses but has the wrong shape gets the project's own message, as the next check
    // shows.
    EXPECT_NE(error.find("unexpected end of input"), std::string::npos) << error;
    EXPECT_EQ(errorOf(parseProject("[1]")), "不是有效的 .zorvi 文件");
}

TEST(ProjectFile, NormalisesLayoutBreaksMetaAndTopLevel) {
    const Project project = projectOf(parseProject(readFixture("needs_normalising.zorvi")));
    // The expected file is compared to its last byte. As projectToJson ends with the closing
    // brace, that file must not end with a newline.
    EXPECT_EQ(projectToJson(project), readFixture("needs_normalising.expected.zorvi"));
}

TEST(ProjectFile, OpenAndSaveKeepsEverything) {
    for (const char* name : {"kept_as_read.zorvi", "chinese.zorvi", "das9205.zorvi"}) {
        std::string text = readFixture(name);
        // An unreadable fixture would come back as empty text; stopping here names it before the
        // parser complains.
        ASSERT_FALSE(text.empty()) << name;
        // At most one newline is removed, because the saved text has none at its end.
        if (text.ends_with('\n')) text.pop_back(); // written by a tool that adds one
        const Project project = projectOf(parseProject(text));
        const std::string saved = projectToJson(project);
        EXPECT_EQ(saved, text) << name;
        // Equal text alone would not show that the saved form can be opened again and gives an
        // equal project.
        EXPECT_TRUE(projectOf(parseProject(saved)) == project) << name;
    }
}

TEST(ProjectFile, NewDocumentKeyOrderAndUnsetFields) {
    Project project = createBlankProject("未命名", "2024-05-01T08:30:00.250Z");
    Node leaf(Json{{"kind", "basic"}, {"id", "X1"}, {"label", "新事件"}});
    // The prob set as 1.0 is expected as 1 in the text, while 12.5 below keeps its fraction. X2
    // has no prob, so no such key is written for it.
    project.nodes = project.nodes.set(leaf.with("prob", 1.0).with("probSource", "手册"))
                        .set(Node(Json{{"kind", "basic"}, {"id", "X2"}, {"label", "x"}}));
    project.breaks = Breaks{{"M1", {12.5, 0, 1}}};
    EXPECT_EQ(projectToJson(project), R"({
  "schemaVersion": 1,
  "meta": {
    "name": "未命名",
    "createdAt": "2024-05-01T08:30:00.250Z",
    "updatedAt": "2024-05-01T08:30:00.250Z"
  },
  "tree": {
    "topEventId": "T",
    "nodes": {
      "T": {
        "kind": "top",
        "id": "T",
        "label": "顶事件",
        "gate": {
          "type": "or"
        },
        "children": []
      },
      "X1": {
        "kind": "basic",
        "id": "X1",
        "label": "新事件",
        "prob": 1,
        "probSource": "手册"
      },
      "X2": {
        "kind": "basic",
        "id": "X2",
        "label": "x"
      }
    }
  },
  "layout": {},
  "breaks": {
    "M1": {
      "x": 12.5,
      "y": 0,
      "n": 1
    }
  }
})");
    project.breaks = Breaks{};
    // Breaks that are set but empty are still written, as an empty object after the layout.
    EXPECT_TRUE(projectToJson(project).ends_with("\"layout\": {},\n  \"breaks\": {}\n}"));
}

TEST(CheckSavable, RefusesWhatCouldNotBeOpenedAgain) {
    const Project base = createBlankProject("t", "");
    // A null prob is stored as a null value here, not left out, so the valid case also covers a
    // leaf whose probability is null.
    auto leaf = [](const char* id, Json prob) {
        return Node(Json{{"kind", "conditional"}, {"id", id}, {"label", ""}, {"prob", prob}});
    };
    struct Case {
        const char* name;
        NodeMap nodes;
        std::optional<std::string> message;
    };
    // In the second case C1 with prob 1 is on the bound and passes. C3 and C2 are both out of
    // range, and C3 is named because it was added first, not because of its number. A prob of 5 on
    // the gate T does not stop the save.
    const Case cases[] = {
        {"valid", base.nodes.set(leaf("C1", 0.5)).set(leaf("C2", nullptr)), std::nullopt},
        {"first bad leaf in map order",
         base.nodes.set(leaf("C1", 1)).set(leaf("C3", 1.5)).set(leaf("C2", -1)),
         "事件 C3 概率非法（须为 0~1 的有限数），无法保存"},
        {"not finite", base.nodes.set(leaf("C1", std::numeric_limits<double>::quiet_NaN())),
         "事件 C1 概率非法（须为 0~1 的有限数），无法保存"},
        {"gate prob is not a probability", base.nodes.set(base.nodes.find("T")->with("prob", 5)),
         std::nullopt},
    };
    for (const auto& c : cases) {
        Project project = base;
        project.nodes = c.nodes;
        EXPECT_EQ(checkSavable(project), c.message) << c.name;
    }

    std::vector<NodePtr> many;
    // The loop includes kMaxNodes itself, so it makes one node too many: 20,001 against a limit of
    // 20,000.
    for (std::size_t i = 0; i <= kMaxNodes; ++i)
        many.push_back(std::make_shared<const Node>(leaf(("C" + std::to_string(i)).c_str(), 0)));
    Project big = base;
    // Building the map in one call avoids creating a new map version for each of the nodes.
    big.nodes = NodeMap::fromNodes(many);
    EXPECT_EQ(checkSavable(big), "节点数为 20001，超过上限 20000，无法保存");
}

TEST(DisplayNameOf, LastComponentWithoutTheExtension) {
    struct Case {
        const char* path;
        const char* name;
    };
    // Both slashes separate components, whichever system the test runs on, and the extension is
    // matched without regard to case. Just the final extension goes, so a.b.zorvi becomes a.b. A
    // name that consists of the extension alone is kept, as nothing would be left of it, and a
    // path ending in a slash gives an empty name.
    const Case cases[] = {
        {"/home/王/储罐.zorvi", "储罐"},
        {"/home/王/储罐.ZORVI", "储罐"},
        {"C:\\项目\\储罐.Zorvi", "储罐"},
        {"C:\\项目/混合\\a.b.zorvi", "a.b"},
        {"储罐", "储罐"},
        {"/tmp/.zorvi", ".zorvi"},
        {".ZORVI", ".ZORVI"},
        {"/tmp/a.zorvi.bak", "a.zorvi.bak"},
        {"/tmp/a.zorv", "a.zorv"},
        {"/tmp/dir/", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(displayNameOf(c.path), c.name) << c.path;
}

} // namespace
} // namespace zorvi::ui
