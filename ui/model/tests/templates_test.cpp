/*
 * Checks the built-in project templates, the blank project, the timestamp text and the Chinese
 * labels of node kinds and gate types. Each template is built at a fixed time, compared node by
 * node with a table, then written to JSON and parsed again. createFromTemplate and parseProject
 * return either a Project or a message, so the tests pick the alternative they expect.
 */
#include "ui/model/labels.hpp"
#include "ui/model/project_file.hpp"
#include "ui/model/templates.hpp"

#include <gtest/gtest.h>

namespace zorvi::ui {
namespace {

// Passed in as the current time, so createdAt and updatedAt can be compared exactly.
constexpr const char* kNow = "2024-05-01T08:30:00.250Z";

TEST(Templates, WelcomeListInOrder) {
    // Joining all entries into one string checks their order, texts and number in a single
    // comparison.
    std::string listed;
    for (const auto& t : templateList())
        listed +=
            std::string(t.key) + "|" + std::string(t.name) + "|" + std::string(t.category) + ";";
    EXPECT_EQ(listed, "fire|火灾爆炸|储罐 / 可燃气体;shock|触电伤害|临时用电 / 检修;"
                      "poison|中毒窒息|有限空间作业;mechanical|机械伤害|传动 / 冲压设备;");
}

TEST(Templates, EachBuildsItsTree) {
    struct Case {
        const char* key;
        const char* name;
        // T, M1, M2 as "label/type", then X1..X4 labels.
        std::vector<std::string> gates;
        std::vector<std::string> leaves;
    };
    // The templates differ only in texts and gate types. In "fire", T needs both M1 and M2, while
    // M1 needs just one of X1 and X2, and M2 one of X3 and X4.
    const Case cases[] = {
        {"fire",
         "火灾爆炸",
         {"火灾爆炸事故/and", "可燃物泄漏积聚/or", "点火源出现/or"},
         {"容器/管道泄漏", "阀门密封失效", "明火作业", "电气/静电火花"}},
        {"shock",
         "触电伤害",
         {"人员触电/or", "直接接触带电体/and", "间接接触(漏电)/and"},
         {"带电体裸露", "人体触及", "设备外壳漏电", "保护接地失效"}},
        {"poison",
         "中毒窒息",
         {"中毒窒息事故/and", "有毒/缺氧环境/or", "进入且防护缺失/and"},
         {"有毒气体积聚", "氧含量不足", "未检测通风", "未佩戴防护"}},
        {"mechanical",
         "机械伤害",
         {"机械伤害/or", "接触运动部件/and", "设备意外启动/or"},
         {"防护装置缺失", "人体进入危险区", "误操作启动", "控制系统失灵"}},
    };
    // The same shape for every template. The rows line up with the first three ids: T, M1, M2.
    const std::vector<std::vector<std::string>> children = {
        {"M1", "M2"}, {"X1", "X2"}, {"X3", "X4"}};
    for (const auto& c : cases) {
        auto result = createFromTemplate(c.key, kNow);
        // Stops the test here on a message, because std::get<Project> would throw on it.
        ASSERT_TRUE(std::holds_alternative<Project>(result)) << c.key;
        const Project& project = std::get<Project>(result);
        EXPECT_EQ(project.meta, Json({{"name", c.name}, {"createdAt", kNow}, {"updatedAt", kNow}}));
        EXPECT_EQ(project.topEventId, "T");
        // The layout is dereferenced, so a template has to provide one, even though it is empty.
        EXPECT_EQ(*project.layout, Json::object());
        EXPECT_FALSE(project.breaks);

        std::vector<std::string> ids;
        for (const Node& node : project.nodes) ids.push_back(node.id());
        // The order counts as well as the ids, since the loops below go by position. An assertion,
        // because they also dereference what find returns.
        ASSERT_EQ(ids, (std::vector<std::string>{"T", "M1", "M2", "X1", "X2", "X3", "X4"}))
            << c.key;
        for (std::size_t i = 0; i < 3; ++i) {
            const Node& gate = *project.nodes.find(ids[i]);
            EXPECT_EQ(gate.kind(), i == 0 ? NodeKind::Top : NodeKind::Intermediate);
            EXPECT_EQ(gate.label() + "/" + std::string(*toString(*gate.gateType())), c.gates[i])
                << c.key;
            EXPECT_EQ(gate.gate().size(), 1u) << c.key; // no k
            EXPECT_EQ(gate.children(), children[i]) << c.key;
        }
        for (std::size_t i = 0; i < 4; ++i) {
            // Leaves follow the three gates, so X1 is ids[3] and X4 is ids[6]. Comparing the whole
            // JSON also catches an extra field on a leaf.
            const Node& leaf = *project.nodes.find(ids[i + 3]);
            EXPECT_EQ(leaf.json(),
                      Json({{"kind", "basic"}, {"id", ids[i + 3]}, {"label", c.leaves[i]}}));
        }
        // What a template makes, the file check takes back unchanged.
        auto reread = parseProject(projectToJson(project));
        // The streamed std::get<std::string> is evaluated only when the assertion fails, so it
        // does not throw on a good Project.
        ASSERT_TRUE(std::holds_alternative<Project>(reread)) << std::get<std::string>(reread);
        EXPECT_TRUE(std::get<Project>(reread) == project) << c.key;
    }
    // Keys are case-sensitive: "Fire" does not find "fire". The message repeats the key as given,
    // even an empty one.
    EXPECT_EQ(std::get<std::string>(createFromTemplate("Fire", kNow)), "未知模板：Fire");
    EXPECT_EQ(std::get<std::string>(createFromTemplate("", kNow)), "未知模板：");
}

TEST(Templates, BlankProject) {
    Project project = createBlankProject(kUntitledName, kNow);
    EXPECT_EQ(project.meta, Json({{"name", "未命名"}, {"createdAt", kNow}, {"updatedAt", kNow}}));
    EXPECT_EQ(project.topEventId, "T");
    ASSERT_EQ(project.nodes.size(), 1u);
    // A blank project is a lone top node that already has an "or" gate but no children.
    EXPECT_EQ(project.nodes.find("T")->json(),
              Json::parse(R"({"kind": "top", "id": "T", "label": "顶事件",
                              "gate": {"type": "or"}, "children": []})"));
    EXPECT_EQ(*project.layout, Json::object());
    EXPECT_FALSE(project.breaks);
}

TEST(Templates, IsoTimestamp) {
    using namespace std::chrono;
    struct Case {
        system_clock::time_point time;
        const char* text;
    };
    // Fractions are cut to milliseconds, not rounded: 250 ms and 999 us give .250. The last case
    // lies 500 ms before the epoch, so its count is negative; cutting towards zero would give
    // second 00 of 1970 instead of 23:59:59.500.
    const Case cases[] = {
        {system_clock::time_point{}, "1970-01-01T00:00:00.000Z"},
        {sys_days{2024y / 2 / 29} + 23h + 59min + 59s + 999ms, "2024-02-29T23:59:59.999Z"},
        {sys_days{2024y / 5 / 1} + 8h + 30min + 250ms + 999us, "2024-05-01T08:30:00.250Z"},
        {sys_days{1969y / 12 / 31} + 23h + 59min + 59s + 500ms, "1969-12-31T23:59:59.500Z"},
    };
    for (const auto& c : cases) EXPECT_EQ(isoTimestamp(c.time), c.text);
}

TEST(Labels, KindsAndGateTypes) {
    struct Case {
        NodeKind kind;
        const char* label;
        const char* tooltip;
        const char* badge;
    };
    // Only the undeveloped kind has a tooltip that differs from its label: 未展开 for 未展开事件.
    const Case cases[] = {
        {NodeKind::Top, "顶事件", "顶事件", "顶"},
        {NodeKind::Intermediate, "中间事件", "中间事件", "中间"},
        {NodeKind::Basic, "基本事件", "基本事件", "基本"},
        {NodeKind::Undeveloped, "未展开事件", "未展开", "未展开"},
        {NodeKind::Conditional, "条件事件", "条件事件", "条件"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kindLabel(c.kind), c.label);
        EXPECT_EQ(kindTooltipLabel(c.kind), c.tooltip);
        EXPECT_EQ(kindBadge(c.kind), c.badge);
    }
    EXPECT_EQ(gateTypeLabel(GateType::And), "与门");
    EXPECT_EQ(gateTypeLabel(GateType::Or), "或门");
    EXPECT_EQ(gateTypeLabel(GateType::Vote), "表决门");
    EXPECT_EQ(gateTypeLabel(GateType::Inhibit), "禁门");
    // Other has no label, so callers must be ready for none.
    EXPECT_EQ(gateTypeLabel(GateType::Other), std::nullopt);
}

} // namespace
} // namespace zorvi::ui
