/*
 * Builds the list of tool definitions that tells the model which tools exist and what arguments
 * they take. Small helpers make one property each, tool() wraps a set of properties into a full
 * definition, and buildSchemas() pushes the definitions in their fixed order. toolSchemas() runs
 * that once and hands out the same list afterwards. Because Json keeps insertion order, the order
 * of assignments and of pushes is part of the output.
 */
#include "ui/ai/tools/tool_schemas.hpp"

#include <initializer_list>
#include <string_view>
#include <utility>

namespace zorvi::ui::ai {
namespace {

using Property = std::pair<std::string_view, Json>;

// Writes type before description; the helpers built on it append further keys such as enum or
// items behind these two.
Json typed(std::string_view type, std::string_view description) {
    Json property = Json::object();
    property["type"] = type;
    property["description"] = description;
    return property;
}

Json stringParam(std::string_view description) {
    return typed("string", description);
}

Json numberParam(std::string_view description) {
    return typed("number", description);
}

// Starting from Json::array() makes an empty list come out as []; a default Json would come out as
// null.
Json choices(std::initializer_list<std::string_view> values) {
    Json list = Json::array();
    for (std::string_view value : values) list.push_back(value);
    return list;
}

// The enum key lands last, giving type, description, enum.
Json enumParam(std::string_view description, std::initializer_list<std::string_view> values) {
    Json property = stringParam(description);
    property["enum"] = choices(values);
    return property;
}

// Properties and required names are separate lists that nothing here checks against each other, so
// a renamed property must be changed in both. A property left out of required is optional for the
// model.
Json tool(std::string_view name, std::string_view description,
          std::initializer_list<Property> properties,
          std::initializer_list<std::string_view> required) {
    // An explicit object keeps a tool without properties at {} instead of null.
    Json props = Json::object();
    // Elements of an initializer_list are const, so the values are copied, not moved. The
    // properties keep the order in which the caller lists them.
    for (const auto& [key, value] : properties) props[std::string(key)] = value;
    Json parameters = Json::object();
    parameters["type"] = "object";
    parameters["properties"] = std::move(props);
    parameters["required"] = choices(required);
    Json function = Json::object();
    function["name"] = name;
    function["description"] = description;
    function["parameters"] = std::move(parameters);
    Json definition = Json::object();
    definition["type"] = "function";
    definition["function"] = std::move(function);
    return definition;
}

Json buildSchemas() {
    // enumParam would always write a description key, so this property, which has none, is put
    // together by hand. It is used by set_gate; add_child describes its own gate property.
    Json gateWithoutDescription = Json::object();
    gateWithoutDescription["type"] = "string";
    gateWithoutDescription["enum"] = choices({"and", "or", "vote"});

    Json options = typed("array", "2~4 个可选项，每项一句话（如「仅重组结构，暂不加「管」维度」）；"
                                  "文本内用中文引号「」，勿用英文双引号");
    // The outer braces hold one pair whose first element is a string, which the library reads as
    // an object: {"type": "string"}. It says that the options are strings and must be added before
    // options is copied into the ask_user definition. The limit of 2 to 4 options stands in the
    // description alone, not as a schema rule.
    options["items"] = Json{{"type", "string"}};

    Json schemas = Json::array();
    // Just parent, label and kind are required. That gate goes with an intermediate event, k with
    // a vote gate and prob with a leaf is told in the descriptions; the schema itself accepts
    // other combinations.
    schemas.push_back(tool(
        "add_child",
        "在某个门下新增一个子事件，返回其新编号。kind=intermediate 时可给 gate 定义它的门类型。",
        {{"parent", stringParam("父门的节点编号，如 T 或 M2")},
         {"label", stringParam("事件名称（不要带编号前缀）")},
         {"kind", enumParam("basic=基本事件, undeveloped=未展开(菱形), intermediate=中间事件(门)",
                            {"basic", "undeveloped", "intermediate"})},
         {"gate", enumParam("仅 kind=intermediate 时用", {"and", "or", "vote"})},
         {"k", numberParam("仅 gate=vote 时的表决数")},
         {"prob", numberParam("仅叶子事件的发生概率 0~1")}},
        {"parent", "label", "kind"}));
    // k is not in required because it matters for vote alone; the description tells the model when
    // to send it.
    schemas.push_back(tool("set_gate", "设置某个门的类型（and=与门, or=或门, vote=表决门需 k）。",
                           {{"id", stringParam("门的编号")},
                            {"gate", gateWithoutDescription},
                            {"k", numberParam("vote 的表决数")}},
                           {"id", "gate"}));
    schemas.push_back(tool("set_prob", "设置某个叶子事件的发生概率（0~1）。",
                           {{"id", stringParam("叶子事件编号")}, {"prob", numberParam("概率 0~1")}},
                           {"id", "prob"}));
    schemas.push_back(tool("rename", "重命名某个节点。",
                           {{"id", stringParam("节点编号")}, {"label", stringParam("新名称")}},
                           {"id", "label"}));
    schemas.push_back(
        tool("move", "把某个节点从当前父门移挂到另一个门下。",
             {{"id", stringParam("要移动的节点编号")}, {"new_parent", stringParam("目标门编号")}},
             {"id", "new_parent"}));
    // Adjacent literals join without a separator, so the piece holding a single space is part of
    // the text: it puts the space before add_child. Moving the breaks is harmless as long as the
    // joined text stays the same.
    schemas.push_back(tool(
        "link_existing",
        "把一个【已存在】的节点再挂到另一个门下，形成共享节点（共因事件）。当同一个事件在多个分支下"
        "重复出现且完全相同时（例如\"初期灭火失败\"\"共因失效\"），务必用它复用同一个节点，绝不要用"
        " "
        "add_child 再建一份重号的副本。",
        {{"id", stringParam("已存在节点编号")}, {"new_parent", stringParam("要挂到的门编号")}},
        {"id", "new_parent"}));
    schemas.push_back(
        tool("add_condition",
             "给某个门（与门/或门/"
             "表决门皆可）添加一个条件事件（六边形，挂在门侧边），表达\"仅当该条件成立"
             "时输入才起作用\"。返回新条件事件编号；之后可用 set_prob "
             "给它设概率。一个门只能有一个条件。",
             {{"id", stringParam("要加条件的门编号")}}, {"id"}));
    schemas.push_back(tool("delete", "删除某个节点及其整棵子树（重操作，需用户确认）。",
                           {{"id", stringParam("要删除的节点编号")}}, {"id"}));
    schemas.push_back(
        tool("clear_tree",
             "清空整棵事故树、重置为一个空的顶事件（重操作，需用户确认）。用于\"从零开始 / "
             "换一个场景重新建树\"：先 clear_tree 定顶事件，再用 add_child 等工具增量往下搭。",
             {{"top_label", stringParam("新顶事件的名称，如「寝室火灾」")}}, {"top_label"}));
    // The two empty lists are the properties and the required names; they come out as {} and [].
    schemas.push_back(
        tool("compute",
             "对当前整棵树跑定量与结构分析：顶事件概率、最小割集/"
             "径集、重要度，并返回问题清单（缺概率的底事件、空门等）。用于验证与找薄弱环节。",
             {}, {}));
    // multi_select is left out of required, and its description names false as the default. The
    // texts ask for Chinese quotes because an unescaped ASCII quote inside an argument would end
    // the JSON string early.
    schemas.push_back(tool(
        "ask_user",
        "在有多个合理走法、需要用户拍板的关键取舍点，用它给出问题和几个选项，让用户点击选择——不要用"
        "文"
        "字让用户回复「A还是B」。返回用户选中的选项文本（多选时以「、」连接），你据此继续。【重要】"
        "问题"
        "与选项文本里一律用中文引号「」，绝不要用英文双引号 \"（它会破坏参数 "
        "JSON、导致本次调用解析失败）"
        "。",
        {{"question",
          stringParam("要问用户的问题，简明一句话；文本内用中文引号「」，勿用英文双引号")},
         {"options", options},
         {"multi_select",
          typed("boolean", "是否允许多选。true=用户可勾选多项一起确认（适合\"选出所有适用的维度/"
                           "因素\"这类）；缺省 false=单选，点一下即定。")}},
        {"question", "options"}));
    schemas.push_back(tool("get_node",
                           "只读查某个节点的精确信息：类型、门类型、概率、条件，以及【父节点们】（"
                           "多个父=共享节点）和【直接"
                           "子节点】。当你不确定某节点当前挂在谁下面、有哪些子、是不是已展开时，用"
                           "它核实，不要靠记忆或全量快"
                           "照猜。",
                           {{"id", stringParam("要查询的节点编号，如 M4 / X3 / T")}}, {"id"}));
    schemas.push_back(tool("get_tree",
                           "只读取【当前完整事故树】的最新文本（结构 + 各门 + "
                           "各底事件与概率）。系统提示里的树快照只是本回合"
                           "开始时的基线；当你连续改了若干步、要看全局、或计算/"
                           "复核之前拿不准当前样子时，调它取权威现状，别凭记忆猜。无参数。",
                           {}, {}));
    return schemas;
}

} // namespace

// The static is built on the first call, and C++ makes that initialization happen once even with
// several threads. The reference stays valid until the statics are destroyed at exit, so callers
// need no copy.
const Json& toolSchemas() {
    static const Json schemas = buildSchemas();
    return schemas;
}

} // namespace zorvi::ui::ai
