/*
 * Makes new documents, either from a fixed table of example trees or with a single top gate. Both
 * ways write their nodes as Json, wrap them in shared Node objects and end in newProject, which
 * adds the metadata, the top id and an empty layout. The result does not pass through the file
 * check, so the ids in a table row have to agree with each other: each child must name a gate or
 * leaf of the same row. The time is passed in as text, in the form isoTimestamp produces.
 */
#include "ui/model/templates.hpp"

#include <cstdio>

namespace zorvi::ui {

namespace {

struct TemplateGate {
    std::string_view id;
    std::string_view label;
    std::string_view type;
    std::vector<std::string_view> children;
};

struct TemplateLeaf {
    std::string_view id;
    std::string_view label;
};

// `top` has to be the id of one of the gates: createFromTemplate gives that gate the kind "top"
// and the others "intermediate".
struct TemplateSpec {
    TemplateInfo info;
    std::string_view top;
    std::vector<TemplateGate> gates; // the top first
    std::vector<TemplateLeaf> leaves;
};

// Built on the first call and kept until the program ends. The views refer to string literals, so
// copies of them stay valid too.
const std::vector<TemplateSpec>& specs() {
    static const std::vector<TemplateSpec> all = {
        {{"fire", "火灾爆炸", "储罐 / 可燃气体"},
         "T",
         {{"T", "火灾爆炸事故", "and", {"M1", "M2"}},
          {"M1", "可燃物泄漏积聚", "or", {"X1", "X2"}},
          {"M2", "点火源出现", "or", {"X3", "X4"}}},
         {{"X1", "容器/管道泄漏"},
          {"X2", "阀门密封失效"},
          {"X3", "明火作业"},
          {"X4", "电气/静电火花"}}},
        {{"shock", "触电伤害", "临时用电 / 检修"},
         "T",
         {{"T", "人员触电", "or", {"M1", "M2"}},
          {"M1", "直接接触带电体", "and", {"X1", "X2"}},
          {"M2", "间接接触(漏电)", "and", {"X3", "X4"}}},
         {{"X1", "带电体裸露"},
          {"X2", "人体触及"},
          {"X3", "设备外壳漏电"},
          {"X4", "保护接地失效"}}},
        {{"poison", "中毒窒息", "有限空间作业"},
         "T",
         {{"T", "中毒窒息事故", "and", {"M1", "M2"}},
          {"M1", "有毒/缺氧环境", "or", {"X1", "X2"}},
          {"M2", "进入且防护缺失", "and", {"X3", "X4"}}},
         {{"X1", "有毒气体积聚"},
          {"X2", "氧含量不足"},
          {"X3", "未检测通风"},
          {"X4", "未佩戴防护"}}},
        {{"mechanical", "机械伤害", "传动 / 冲压设备"},
         "T",
         {{"T", "机械伤害", "or", {"M1", "M2"}},
          {"M1", "接触运动部件", "and", {"X1", "X2"}},
          {"M2", "设备意外启动", "or", {"X3", "X4"}}},
         {{"X1", "防护装置缺失"},
          {"X2", "人体进入危险区"},
          {"X3", "误操作启动"},
          {"X4", "控制系统失灵"}}},
    };
    return all;
}

Json newMeta(std::string_view name, std::string_view nowIso) {
    return {{"name", name}, {"createdAt", nowIso}, {"updatedAt", nowIso}};
}

// Key order as new documents write it: kind, id, label, gate, children.
Json gateNode(std::string_view id, std::string_view kind, std::string_view label,
              std::string_view type, const std::vector<std::string_view>& children) {
    // Made an array explicitly: with no children a default Json would stay null, which the file
    // check refuses as a children list.
    Json list = Json::array();
    for (auto child : children) list.push_back(child);
    // nlohmann reads a braced list of pairs that start with a string as an object, so the inner
    // braces make gate {"type": "or"}, the shape checkNode asks for.
    return {{"kind", kind},
            {"id", id},
            {"label", label},
            {"gate", {{"type", type}}},
            {"children", std::move(list)}};
}

Project newProject(std::string_view name, std::string_view nowIso, std::string_view top,
                   const std::vector<NodePtr>& nodes) {
    Project project;
    project.meta = newMeta(name, nowIso);
    project.topEventId = std::string(top);
    project.nodes = NodeMap::fromNodes(nodes);
    project.layout = std::make_shared<const Json>(Json::object());
    // `breaks` is left unset, so a new document is saved without that key.
    return project;
}

} // namespace

const std::vector<TemplateInfo>& templateList() {
    static const std::vector<TemplateInfo> list = [] {
        std::vector<TemplateInfo> infos;
        for (const auto& spec : specs()) infos.push_back(spec.info);
        return infos;
    }();
    return list;
}

Project createBlankProject(std::string_view name, std::string_view nowIso) {
    // The gate has no children yet; the file check accepts an empty list, so a blank document can
    // be saved and opened.
    auto top = std::make_shared<const Node>(gateNode("T", "top", "顶事件", "or", {}));
    return newProject(name, nowIso, "T", {top});
}

ProjectResult createFromTemplate(std::string_view key, std::string_view nowIso) {
    for (const auto& spec : specs()) {
        if (spec.info.key != key) continue;
        std::vector<NodePtr> nodes;
        for (const auto& g : spec.gates) {
            auto kind = g.id == spec.top ? "top" : "intermediate";
            nodes.push_back(
                std::make_shared<const Node>(gateNode(g.id, kind, g.label, g.type, g.children)));
        }
        // Leaves carry no prob, which the file check reads as no probability given.
        for (const auto& leaf : spec.leaves)
            nodes.push_back(std::make_shared<const Node>(
                Json{{"kind", "basic"}, {"id", leaf.id}, {"label", leaf.label}}));
        // The document is named after the template's display name, not its key: "fire" gives
        // "火灾爆炸".
        return newProject(spec.info.name, nowIso, spec.top, nodes);
    }
    return "未知模板：" + std::string(key);
}

std::string isoTimestamp(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    // floor rounds towards the past before 1970 too. One millisecond before the epoch gives day -1
    // and a clock of 23:59:59.999, where truncation would give day 0 and a negative time.
    auto ms = floor<milliseconds>(time);
    auto day = floor<days>(ms);
    year_month_day date(day);
    hh_mm_ss clock(ms - day);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), int(clock.hours().count()),
                  int(clock.minutes().count()), int(clock.seconds().count()),
                  int(clock.subseconds().count()));
    return text;
}

} // namespace zorvi::ui
