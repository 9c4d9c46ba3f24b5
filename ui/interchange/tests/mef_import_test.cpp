// Importing MEF files: the hand-written fixtures against the projects they
// must give, the choice of top event, the id mapping, and every refusal.

#include "mef_test_support.hpp"
#include "ui/interchange/mef_reader.hpp"
#include "ui/model/project_file.hpp"

#include <cmath>
#include <vector>

namespace zorvi::ui::mef::testing {
namespace {

// Checks what the MEF importer makes of a file, or the exact words with which it turns one down.
// Good files come from the fixture directory, where a project file states the expected result, or
// are built as strings. Most refusals are tables of whole files and whole messages. Small builders
// keep each piece of XML on a known line, so the line numbers in the messages depend on where
// those builders put their newlines. refusalOf gives "(imported)" for a file that is accepted.
const std::string kFixtures = ZORVI_MEF_FIXTURES;

// An empty top leaves the choice of top event to the importer. A refusal is recorded with its
// message, then std::get throws and ends the test.
Project importFixture(const std::string& name, std::string top = {}) {
    auto result = importText(readFile(kFixtures + "/" + name), std::move(top));
    if (auto* message = std::get_if<std::string>(&result)) ADD_FAILURE() << *message;
    return std::get<Project>(std::move(result));
}

Project expectedProject(const std::string& name) {
    auto result = parseProject(readFile(kFixtures + "/" + name));
    return std::get<Project>(std::move(result));
}

// Nested formulas, `event` references, parameters and exponential
// probabilities in one file; two fault trees sharing a gate, atleast, a
// pass-through gate, a parameter naming a parameter and a name that is no id
// in the other.
TEST(MefImport, HandWrittenFilesGiveTheProjectsWrittenOutForThem) {
    for (const std::string name : {"cooling_system", "injection_and_signal"}) {
        SCOPED_TRACE(name);
        const Project imported = importFixture(name + ".xml");
        const Project expected = expectedProject(name + ".zorvi");
        EXPECT_EQ(projectToJson(imported), projectToJson(expected));
        expectSameAnalysis(analysisOf(imported), analysisOf(expected));
    }
}

TEST(MefImport, ExponentialIsOneMinusEToTheMinusLambdaT) {
    const Project project = importFixture("cooling_system.xml");
    // The doubles must be equal, not just close. A plain 1 - exp(-x) loses digits by cancellation
    // when x is small, which expm1 avoids. For PumpA x is 1e-4 * 24 = 0.0024 and the probability
    // about 0.0023971; for DieselB x is 0.12 and it is about 0.11308.
    EXPECT_EQ(*project.nodes.find("PumpA")->prob(), -std::expm1(-1e-4 * 24));
    EXPECT_EQ(*project.nodes.find("DieselB")->prob(), -std::expm1(-5e-3 * 24));
}

TEST(MefImport, ANamedTopKeepsOnlyWhatItReaches) {
    const Project project = importFixture("injection_and_signal.xml", "SignalFails");
    EXPECT_EQ(project.topEventId, "SignalFails");
    EXPECT_EQ(project.nodes.find("SignalFails")->kind(), NodeKind::Top);
    std::vector<std::string> ids;
    for (const Node& node : project.nodes) ids.push_back(node.id());
    EXPECT_EQ(ids, (std::vector<std::string>{"SignalFails", "PumpsFail", "P1", "P2", "P3", "X2",
                                             "Relay", "X1"}));

    EXPECT_EQ(refusalOf(readFile(kFixtures + "/injection_and_signal.xml")), "(imported)");
    // P1 is among the nodes listed above, but only a gate can be the top, so it is refused as a
    // gate that does not exist.
    auto missing = importText(readFile(kFixtures + "/injection_and_signal.xml"), "P1");
    EXPECT_EQ(std::get<std::string>(missing), "MEF 文件中没有名为 P1 的门");
}

std::string oneTree(const std::string& definitions) {
    return "<opsa-mef>\n<define-fault-tree name=\"F\">\n" + definitions +
           "</define-fault-tree>\n</opsa-mef>\n";
}

// Names that can serve as ids stay: M1, a.b-c_1 and X1. The others get T for the top, M for gates
// and X for events, with a number that no name in the file holds. So x__base becomes M2 because M1
// is taken, and __proto__ becomes X2 because X1 is, even though X1 is defined last.
TEST(MefImport, NamesThatCannotBeIdsAreMappedAndKeptInTheLabel) {
    const std::string longName(65, 'a');
    const Project project = std::get<Project>(importText(oneTree(
        "<define-gate name=\"顶\"><and><gate name=\"M1\"/><gate "
        "name=\"x__base\"/></and></define-gate>\n"
        "<define-gate name=\"M1\"><label>one</label><or><basic-event name=\"__proto__\"/>"
        "<basic-event name=\"a.b-c_1\"/></or></define-gate>\n"
        "<define-gate name=\"x__base\"><or><basic-event name=\"" +
        longName +
        "\"/>"
        "<and><basic-event name=\"a.b-c_1\"/><basic-event name=\"X1\"/></and></or></define-gate>\n"
        "<define-basic-event name=\"__proto__\"/><define-basic-event name=\"a.b-c_1\"/>\n"
        "<define-basic-event name=\"" +
        longName +
        "\"><label>长</label></define-basic-event>\n"
        "<define-basic-event name=\"X1\"/>\n")));
    struct Expected {
        std::string id;
        std::string label;
        std::vector<std::string> children;
    };
    // A name that could not be kept survives in the label, alone where the file gives none or
    // ahead of the file's own label, as in X3. A nested formula becomes a gate with an id made
    // from its parent's, M2_1, and a label made from the parent's MEF name. The rows are in node
    // order: M2_1 follows M2 at once, before X3, though X3 is the first input of M2.
    const std::vector<Expected> expected{
        {"T", "顶", {"M1", "M2"}},         {"M1", "one", {"X2", "a.b-c_1"}},
        {"X2", "__proto__", {}},           {"a.b-c_1", "a.b-c_1", {}},
        {"M2", "x__base", {"X3", "M2_1"}}, {"M2_1", "x__base 的子公式 1", {"a.b-c_1", "X1"}},
        {"X3", longName + "：长", {}},     {"X1", "X1", {}},
    };
    // This has to stop the test: the loop indexes expected by node, and extra nodes would read
    // past its end.
    ASSERT_EQ(project.nodes.size(), expected.size());
    std::size_t i = 0;
    for (const Node& node : project.nodes) {
        SCOPED_TRACE(expected[i].id);
        EXPECT_EQ(node.id(), expected[i].id);
        EXPECT_EQ(node.label(), expected[i].label);
        EXPECT_EQ(node.children(), expected[i].children);
        ++i;
    }
    EXPECT_EQ(project.topEventId, "T");
}

// One row of a refusal table: what only labels a failure, text is a complete file, and message is
// the full reply.
struct Refusal {
    std::string what;
    std::string text;
    std::string message;
};

// Line 3 holds the gate's formula.
std::string gate(const std::string& formula, const std::string& more = {}) {
    return oneTree("<define-gate name=\"G\">" + formula +
                   "</define-gate>\n<define-basic-event name=\"a\"/>\n"
                   "<define-basic-event name=\"b\"/>\n" +
                   more);
}

// An empty meaning drops the brackets, as for an element the importer has no word for.
std::string unsupported(int line, const std::string& element, const std::string& meaning) {
    return "MEF 第 " + std::to_string(line) + " 行：Zorvi 的事故树无法表示 <" + element + ">" +
           (meaning.empty() ? "" : "（" + meaning + "）") + "，未导入任何内容";
}

std::string event(const std::string& name, const std::string& expression) {
    return "<define-basic-event name=\"" + name + "\">\n" + expression +
           "\n</define-basic-event>\n";
}

TEST(MefImport, WhatAFaultTreeHereCannotHoldIsRefusedWithItsLine) {
    const std::string ab = "<basic-event name=\"a\"/><basic-event name=\"b\"/>";
    const std::vector<Refusal> cases{
        {"not", gate("<not><basic-event name=\"a\"/></not>"), unsupported(3, "not", "非")},
        {"xor", gate("<xor>" + ab + "</xor>"), unsupported(3, "xor", "异或")},
        {"nand", gate("<nand>" + ab + "</nand>"), unsupported(3, "nand", "与非")},
        {"nor", gate("<nor>" + ab + "</nor>"), unsupported(3, "nor", "或非")},
        {"iff", gate("<iff>" + ab + "</iff>"), unsupported(3, "iff", "同或")},
        {"imply", gate("<imply>" + ab + "</imply>"), unsupported(3, "imply", "蕴含")},
        {"cardinality", gate("<cardinality min=\"1\" max=\"1\">" + ab + "</cardinality>"),
         unsupported(3, "cardinality", "基数门")},
        {"nested not",
         gate("<and>\n<basic-event name=\"a\"/>\n<not><basic-event name=\"b\"/></not></and>"),
         unsupported(5, "not", "非")},
        {"house event", gate("<and><basic-event name=\"a\"/><house-event name=\"h\"/></and>"),
         unsupported(3, "house-event", "房屋事件")},
        {"house event definition",
         gate("<or>" + ab + "</or>",
              "<define-house-event name=\"h\"><constant value=\"true\"/></define-house-event>\n"),
         unsupported(6, "define-house-event", "房屋事件")},
        {"constant", gate("<or><constant value=\"false\"/>" + ab + "</or>"),
         unsupported(3, "constant", "逻辑常量")},
        {"CCF group",
         gate("<or>" + ab + "</or>", "<define-CCF-group name=\"c\" model=\"beta-factor\"/>\n"),
         unsupported(6, "define-CCF-group", "共因失效组")},
        {"substitution", gate("<or>" + ab + "</or>", "<define-substitution name=\"s\"/>\n"),
         unsupported(6, "define-substitution", "替换")},
        {"event tree",
         "<opsa-mef>\n<define-event-tree name=\"E\">\n<define-sequence name=\"S\"/>\n"
         "</define-event-tree>\n</opsa-mef>",
         unsupported(2, "define-event-tree", "事件树")},
        {"unknown element", gate("<or>" + ab + "</or>", "<define-widget name=\"w\"/>\n"),
         unsupported(6, "define-widget", "")},
        {"expression",
         gate("<or>" + ab + "</or>",
              event("c", "<lognormal-deviate><float value=\"1e-3\"/></lognormal-deviate>")),
         "MEF 第 7 行：不支持的概率表达式 <lognormal-deviate>（只支持 float、int、exponential 和 "
         "parameter），未导入任何内容"},
        {"mission time",
         gate("<or>" + ab + "</or>",
              event("c",
                    "<exponential><float value=\"1e-3\"/><system-mission-time/></exponential>")),
         "MEF 第 7 行：不支持的概率表达式 <system-mission-time>（只支持 float、int、exponential 和 "
         "parameter），未导入任何内容"},
    };
    for (const Refusal& refusal : cases) {
        SCOPED_TRACE(refusal.what);
        EXPECT_EQ(refusalOf(refusal.text), refusal.message);
    }
}

TEST(MefImport, BrokenModelsAreRefusedWithTheirLine) {
    const std::string ab = "<basic-event name=\"a\"/><basic-event name=\"b\"/>";
    const std::vector<Refusal> cases{
        {"undefined event", gate("<or><basic-event name=\"a\"/>\n<event name=\"zz\"/></or>"),
         "MEF 第 4 行：引用了未定义的事件 zz"},
        {"gate that is an event", gate("<or><gate name=\"a\"/></or>"),
         "MEF 第 3 行：a 是基本事件，不是门"},
        {"event that is a gate",
         gate("<or><gate name=\"H\"/></or>",
              "<define-gate name=\"H\"><or>" + ab +
                  "</or></define-gate>\n<define-gate name=\"K\">"
                  "<or><basic-event name=\"H\"/></or></define-gate>\n"),
         "MEF 第 7 行：H 是门，不是基本事件"},
        {"cycle",
         gate("<or><gate name=\"H\"/></or>",
              "<define-gate name=\"H\"><and><basic-event name=\"a\"/><gate "
              "name=\"K\"/></and></define-gate>\n"
              "<define-gate name=\"K\"><or><gate name=\"H\"/></or></define-gate>\n"),
         "MEF 第 6 行：门 H 经由输入回到自身（存在环）"},
        {"self reference", gate("<or><gate name=\"G\"/></or>"),
         "MEF 第 3 行：门 G 经由输入回到自身（存在环）"},
        {"duplicate gate",
         gate("<or>" + ab + "</or>", "<define-gate name=\"G\"><or>" + ab + "</or></define-gate>\n"),
         "MEF 第 6 行：G 重复定义（第 3 行已定义）"},
        {"gate and event of one name",
         gate("<or>" + ab + "</or>",
              "<define-gate name=\"a\"><or><basic-event name=\"b\"/></or></define-gate>\n"),
         "MEF 第 6 行：a 重复定义（第 4 行已定义）"},
        {"duplicate parameter",
         gate("<or>" + ab + "</or>",
              "<define-parameter name=\"p\"><float value=\"1\"/></define-parameter>\n"
              "<define-parameter name=\"p\"><float value=\"2\"/></define-parameter>\n"),
         "MEF 第 7 行：p 重复定义（第 6 行已定义）"},
        {"undefined parameter",
         gate("<or>" + ab + "<basic-event name=\"c\"/></or>",
              event("c", "<parameter name=\"q\"/>")),
         "MEF 第 7 行：引用了未定义的参数 q"},
        {"parameter cycle",
         gate("<or>" + ab + "<basic-event name=\"c\"/></or>",
              event("c", "<parameter name=\"p\"/>") +
                  "<define-parameter name=\"p\"><parameter name=\"q\"/></define-parameter>\n"
                  "<define-parameter name=\"q\"><parameter name=\"p\"/></define-parameter>\n"),
         "MEF 第 9 行：参数 p 经由引用回到自身（存在环）"},
        {"probability above one",
         gate("<or>" + ab + "<basic-event name=\"c\"/></or>", event("c", "<float value=\"1.5\"/>")),
         "MEF 第 6 行：事件 c 的概率 1.5 不在 0~1 之间"},
        {"not a number", gate("<or>" + ab + "</or>", event("c", "<float value=\"0,5\"/>")),
         "MEF 第 7 行：value=\"0,5\" 不是数值"},
        {"negative rate",
         gate("<or>" + ab + "<basic-event name=\"c\"/></or>",
              event("c",
                    "<exponential><float value=\"-1e-3\"/><float value=\"10\"/></exponential>")),
         "MEF 第 7 行：<exponential> 的 λ 和 t 不能为负数"},
        {"exponential arity",
         gate("<or>" + ab + "</or>",
              event("c", "<exponential><float value=\"1e-3\"/></exponential>")),
         "MEF 第 7 行：<exponential> 须有两个参数：失效率 λ 和时间 t"},
        {"atleast above n", gate("<atleast min=\"3\">" + ab + "</atleast>"),
         "MEF 第 3 行：<atleast> 的 min 须为 1 到 2 之间的整数"},
        {"atleast of zero", gate("<atleast min=\"0\">" + ab + "</atleast>"),
         "MEF 第 3 行：<atleast> 的 min 须为 1 到 2 之间的整数"},
        {"atleast in words", gate("<atleast min=\"two\">" + ab + "</atleast>"),
         "MEF 第 3 行：min=\"two\" 不是数值"},
        {"empty and", gate("<and></and>"), "MEF 第 3 行：<and> 没有输入"},
        {"no formula", gate("<label>x</label>"), "MEF 第 3 行：门 G 没有公式"},
        {"two formulas", gate("<or>" + ab + "</or>\n<and>" + ab + "</and>"),
         "MEF 第 4 行：门 G 只能有一个公式"},
        {"nameless", gate("<or><basic-event/></or>"), "MEF 第 3 行：<basic-event> 缺少 name 属性"},
        {"no gates", oneTree("<define-basic-event name=\"a\"/>\n"),
         "MEF 文件中没有门（define-gate），无法导入"},
        {"other root", "<?xml version=\"1.0\"?>\n<project/>",
         "不是 Open-PSA MEF 文件（根元素是 <project>，应为 <opsa-mef>）"},
    };
    for (const Refusal& refusal : cases) {
        SCOPED_TRACE(refusal.what);
        EXPECT_EQ(refusalOf(refusal.text), refusal.message);
    }
}

TEST(MefImport, MalformedXmlNamesWhereItBreaks) {
    EXPECT_TRUE(refusalOf("<opsa-mef>\n<define-fault-tree name=\"F\">\n<define-gate name=\"G\">\n"
                          "</define-fault-tree>\n</opsa-mef>")
                    .starts_with("不是合法的 XML（第 4 行"));
    EXPECT_TRUE(refusalOf("<opsa-mef>\n<define-gate name=\"G\"><or><event name=\"&undeclared;\"/>"
                          "</or></define-gate></opsa-mef>")
                    .starts_with("不是合法的 XML（第 2 行"));
    EXPECT_TRUE(refusalOf("").starts_with("不是合法的 XML（第 1 行"));
    EXPECT_TRUE(refusalOf("<opsa-mef/><opsa-mef/>").starts_with("不是合法的 XML（第 1 行"));
}

// No entity is ever declared, let alone expanded or fetched: the DOCTYPE is
// refused before anything it declares is used.
TEST(MefImport, DoctypesAreRefusedSoNoEntityIsEverExpanded) {
    std::string bomb = "<?xml version=\"1.0\"?>\n<!DOCTYPE opsa-mef [\n<!ENTITY a0 \"lol\">\n";
    // Each entity holds the one before it three times, so a29 would unfold to 3^29, about 6.9e13,
    // copies of lol.
    for (int i = 1; i < 30; ++i)
        bomb += "<!ENTITY a" + std::to_string(i) + " \"&a" + std::to_string(i - 1) + ";&a" +
                std::to_string(i - 1) + ";&a" + std::to_string(i - 1) + ";\">\n";
    bomb += "]>\n<opsa-mef><define-fault-tree name=\"&a29;\"/></opsa-mef>\n";
    EXPECT_EQ(refusalOf(bomb), "MEF 第 33 行：文件含有 DOCTYPE 声明，为安全起见不予读取");

    const std::string external =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE opsa-mef [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n"
        "<opsa-mef><define-fault-tree name=\"F\"><define-gate name=\"G\"><or>"
        "<basic-event name=\"&x;\"/></or></define-gate></define-fault-tree></opsa-mef>";
    EXPECT_EQ(refusalOf(external), "MEF 第 2 行：文件含有 DOCTYPE 声明，为安全起见不予读取");
    EXPECT_EQ(refusalOf("<!DOCTYPE opsa-mef SYSTEM \"opsa-mef.dtd\">\n<opsa-mef/>"),
              "MEF 第 1 行：文件含有 DOCTYPE 声明，为安全起见不予读取");
}

TEST(MefImport, SizeAndDepthBoundsAreThoseOfTheOtherReaders) {
    std::string deep = "<opsa-mef>\n<define-fault-tree name=\"F\">\n<define-gate name=\"G\">\n";
    for (int i = 0; i < 509; ++i) deep += "<or>";
    deep += "<basic-event name=\"a\"/>";
    for (int i = 0; i < 509; ++i) deep += "</or>";
    deep += "</define-gate>\n<define-basic-event name=\"a\"/></define-fault-tree>\n</opsa-mef>";
    // opsa-mef, the fault tree, the gate, 509 ors and the reference: 513 levels.
    EXPECT_EQ(refusalOf(deep), "MEF 第 4 行：元素嵌套超过 512 层，不予读取");
    // Taking out one opening and one closing tag keeps the text well formed and leaves exactly 512
    // levels, which is still accepted.
    const std::string fits = [&] {
        std::string text = deep;
        text.erase(text.find("<or>"), 4);
        text.erase(text.find("</or>"), 5);
        return text;
    }();
    EXPECT_EQ(refusalOf(fits), "(imported)");

    // This is one byte above 64 MiB and its root is never closed. The message is about size and
    // not about XML, so the length must be checked before parsing.
    std::string large = "<opsa-mef>";
    large.resize((std::size_t{64} << 20) + 1, ' ');
    EXPECT_EQ(refusalOf(large), "MEF 文件大于 64 MiB，不予读取");
}

// Gives one node more than events, as the gate counts too. The flat shape stays clear of the depth
// bound.
std::string eventsUnderOneGate(std::size_t events) {
    std::string text = "<opsa-mef><define-fault-tree name=\"F\"><define-gate name=\"G\"><or>";
    for (std::size_t i = 1; i <= events; ++i)
        text += "<basic-event name=\"e" + std::to_string(i) + "\"/>";
    text += "</or></define-gate>";
    for (std::size_t i = 1; i <= events; ++i)
        text += "<define-basic-event name=\"e" + std::to_string(i) +
                "\"><float value=\"0.5\"/>"
                "</define-basic-event>";
    return text + "</define-fault-tree></opsa-mef>";
}

TEST(MefImport, MoreNodesThanADocumentHoldsAreRefusedWithTheProjectsMessage) {
    // With the gate this makes kMaxNodes + 1 nodes, one too many; one event fewer fills the limit
    // exactly.
    EXPECT_EQ(refusalOf(eventsUnderOneGate(kMaxNodes)), "文件过大（节点过多）");
    auto fits = importText(eventsUnderOneGate(kMaxNodes - 1));
    ASSERT_TRUE(std::holds_alternative<Project>(fits));
    EXPECT_EQ(std::get<Project>(fits).nodes.size(), kMaxNodes);
}

} // namespace
} // namespace zorvi::ui::mef::testing
