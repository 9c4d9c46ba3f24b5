/*
 * Turns .zorvi text into a Project and back. Reading goes from text to Json and then through a
 * chain of checks that stops at the first failure; the Project is built only after the last one.
 * The node checks come before the checks of child references and cycles, which rely on what they
 * confirmed. Layout and break entries that do not fit are dropped instead of failing the file.
 * Writing lays out the outer structure by hand and checks nothing, so checkSavable has to be asked
 * before projectToJson's text is saved.
 */
#include "ui/model/project_file.hpp"

#include "ui/model/json_text.hpp"
#include "ui/model/templates.hpp"

#include <cmath>
#include <initializer_list>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zorvi::ui {

namespace {

using Items = std::vector<std::pair<const std::string, Json>>;

// Keys are unique already, so members can go straight to the end without
// the object's own (linear) duplicate search.
void appendMember(Json& object, const std::string& key, Json value) {
    // The cast relies on Json's object type deriving from this vector, as nlohmann's ordered_map
    // does. get_ref throws when `object` holds something other than an object.
    static_cast<Items&>(object.get_ref<Json::object_t&>()).emplace_back(key, std::move(value));
}

// Names that would reach an object's prototype in the files' original home.
bool isForbiddenId(std::string_view id) {
    return id == "__proto__" || id == "prototype" || id == "constructor";
}

const Json* member(const Json& object, std::string_view key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// Takes a null pointer as "not a number", so the result of member() can be passed in without a
// check.
bool isFiniteNumber(const Json* value) {
    return value && value->is_number() && std::isfinite(value->get<double>());
}

// Absent and null mean no probability; anything else must be in 0..1.
bool isValidProb(const Json* prob) {
    if (!prob || prob->is_null()) return true;
    if (!isFiniteNumber(prob)) return false;
    return isProbability(prob->get<double>());
}

bool isStringList(const Json* value) {
    if (!value || !value->is_array()) return false;
    for (const auto& item : *value)
        if (!item.is_string()) return false;
    return true;
}

// The checks of one node; empty when it passes. Sets `isGate` for a node that passes.
std::string checkNode(const std::string& key, const Json& node, bool& isGate) {
    if (isForbiddenId(key)) return "非法节点 id：" + key;
    if (!node.is_object()) return "节点 " + key + " 形状非法";
    const Json* id = member(node, "id");
    // Only the node objects are handed on to the NodeMap, not their keys, so the id field has to
    // repeat the key that children and topEventId refer to.
    if (!id || !id->is_string() || id->get_ref<const std::string&>() != key)
        return "节点 " + key + " 的 id 字段不一致";
    const Json* kindText = member(node, "kind");
    auto kind = kindText && kindText->is_string()
                    ? nodeKindFromString(kindText->get_ref<const std::string&>())
                    : std::nullopt;
    if (!kind) return "节点 " + key + " 种类非法";
    const Json* label = member(node, "label");
    if (!label || !label->is_string()) return "节点 " + key + " 缺少名称";
    isGate = *kind == NodeKind::Top || *kind == NodeKind::Intermediate;
    // A gate needs a type and a children list, a leaf a valid probability. checkSavable makes the
    // same split and does not look at a gate's prob.
    if (isGate) {
        const Json* gate = member(node, "gate");
        const Json* type = gate && gate->is_object() ? member(*gate, "type") : nullptr;
        if (!type || !type->is_string()) return "门 " + key + " 缺少 gate";
        if (!isStringList(member(node, "children"))) return "门 " + key + " 的 children 非法";
    } else if (!isValidProb(member(node, "prob"))) {
        return "事件 " + key + " 概率非法（须为 0~1 的有限数）";
    }
    return {};
}

// Kahn's algorithm over the children lists of gates; `children[i]` holds the
// positions of node i's children. True when every node can be taken.
bool isAcyclic(const std::vector<std::vector<std::size_t>>& children) {
    // A child listed twice by one gate is counted twice here and taken off twice below, so a
    // repeated child does not pass for a cycle.
    std::vector<std::size_t> parents(children.size(), 0);
    for (const auto& list : children)
        for (std::size_t child : list) ++parents[child];
    std::vector<std::size_t> stack;
    for (std::size_t i = 0; i < parents.size(); ++i)
        if (parents[i] == 0) stack.push_back(i);
    std::size_t visited = 0;
    while (!stack.empty()) {
        std::size_t node = stack.back();
        stack.pop_back();
        ++visited;
        for (std::size_t child : children[node])
            if (--parents[child] == 0) stack.push_back(child);
    }
    // With children {{1, 2}, {2}, {}} the counts start as {0, 1, 2}; nodes 0, 1 and 2 are taken in
    // turn and visited reaches 3. With {{1}, {0}} no count is zero, the stack starts empty and
    // visited stays 0 of 2.
    return visited == children.size();
}

// Keeps the entries whose value is an object with finite numbers under all
// of `fields`, reduced to those fields.
template <class Keep>
void filterEntries(const Json* map, std::initializer_list<const char*> fields, Keep keep) {
    if (!map || !map->is_object()) return;
    for (const auto& [key, entry] : map->items()) {
        if (isForbiddenId(key) || !entry.is_object()) continue;
        // The values keep the order of `fields`, so `keep` can pick them by position. A missing
        // field is a null pointer here and fails isFiniteNumber, which drops the whole entry.
        std::vector<const Json*> values;
        for (const char* field : fields) values.push_back(member(entry, field));
        bool valid = true;
        for (const Json* value : values) valid = valid && isFiniteNumber(value);
        if (valid) keep(key, values);
    }
}

Json defaultMeta() {
    return {{"name", kUntitledName}, {"createdAt", ""}, {"updatedAt", ""}};
}

} // namespace

ProjectResult parseProject(std::string_view text) {
    auto parsed = parseJsonText(text);
    if (auto* error = std::get_if<std::string>(&parsed)) return std::move(*error);
    // Moved, because validateProject takes its argument apart and large trees would be costly to
    // copy.
    return validateProject(std::move(std::get<Json>(parsed)));
}

// Consumes its argument: the last step moves the nodes out of `value`, so whatever reads a node
// has to run before that.
ProjectResult validateProject(Json value) {
    if (!value.is_object()) return "不是有效的 .zorvi 文件";
    const Json* version = member(value, "schemaVersion");
    // Compared as a double, so 1 and 1.0 both pass while the string "1" does not.
    if (!version || !version->is_number() || version->get<double>() != 1) return "不支持的文件版本";
    auto treeIt = value.find("tree");
    if (treeIt == value.end() || !treeIt->is_object()) return "缺少 tree";
    Json& tree = *treeIt;
    const Json* top = member(tree, "topEventId");
    if (!top || !top->is_string()) return "topEventId 非法";
    auto nodesIt = tree.find("nodes");
    if (nodesIt == tree.end() || !nodesIt->is_object()) return "nodes 非法";
    auto& nodes = static_cast<Items&>(nodesIt->get_ref<Json::object_t&>());
    // Tested before the tables below are sized, so an oversized file costs no work per node.
    // Exactly kMaxNodes nodes still pass.
    if (nodes.size() > kMaxNodes) return "文件过大（节点过多）";

    // The views point at the keys inside `value`, which stay in place to the end; the final loop
    // moves the nodes but not their keys.
    std::unordered_map<std::string_view, std::size_t> position;
    position.reserve(nodes.size());
    std::vector<bool> isGate(nodes.size());
    for (const auto& [key, node] : nodes) {
        bool gate = false;
        if (auto error = checkNode(key, node, gate); !error.empty()) return error;
        // Before the emplace, position.size() is the index of the current node. This holds because
        // keys are unique; a repeated key would shift the indexes that follow.
        isGate[position.size()] = gate;
        position.emplace(key, position.size());
    }

    const std::string& topId = top->get_ref<const std::string&>();
    // An empty id means that there is no top event, so it is not looked up.
    if (!topId.empty() && !position.contains(topId)) return "topEventId 指向不存在的节点";

    std::vector<std::vector<std::size_t>> children(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        // A leaf keeps an empty list, so that `children` and `nodes` stay aligned by index.
        if (!isGate[i]) continue;
        const auto& [key, node] = nodes[i];
        // checkNode has confirmed that a gate's children are a list of strings, so the dereference
        // and get_ref hold here.
        for (const auto& child : *member(node, "children")) {
            auto it = position.find(child.get_ref<const std::string&>());
            if (it == position.end())
                return "节点 " + key + " 的子节点 " + child.get<std::string>() + " 不存在";
            children[i].push_back(it->second);
        }
    }
    if (!isAcyclic(children)) return "树中存在环（子节点引用形成回路）";

    Project project;
    const Json* meta = member(value, "meta");
    project.meta = meta && meta->is_object() ? *meta : defaultMeta();
    project.topEventId = topId;

    Json layout = Json::object();
    // Ids are not matched against the nodes: an entry for an id that the tree lacks is kept.
    filterEntries(member(value, "layout"), {"x", "y"},
                  [&](const std::string& key, const std::vector<const Json*>& v) {
                      appendMember(layout, key, {{"x", *v[0]}, {"y", *v[1]}});
                  });
    project.layout = std::make_shared<const Json>(std::move(layout));

    // An empty object gives a present but empty list, which is saved as {} again. Without an
    // object here `breaks` stays absent and no key is written; operator== tells the two apart.
    if (const Json* breaks = member(value, "breaks"); breaks && breaks->is_object()) {
        project.breaks.emplace();
        filterEntries(breaks, {"x", "y", "n"},
                      [&](const std::string& key, const std::vector<const Json*>& v) {
                          project.breaks->emplace_back(key, BreakBlock{v[0]->get<double>(),
                                                                       v[1]->get<double>(),
                                                                       v[2]->get<double>()});
                      });
    }

    std::vector<NodePtr> built;
    built.reserve(nodes.size());
    for (auto& [key, node] : nodes) built.push_back(std::make_shared<const Node>(std::move(node)));
    project.nodes = NodeMap::fromNodes(built);
    return project;
}

std::string projectToJson(const Project& project) {
    std::string out = "{\n  \"schemaVersion\": 1,\n  \"meta\": ";
    // The 1 fits the level of the "meta" key, two spaces in; nodes stand six spaces in and pass 3.
    // The fixed text and these levels have to change together.
    appendJsonText(out, project.meta, 2, 1);
    out += ",\n  \"tree\": {\n    \"topEventId\": ";
    appendJsonString(out, project.topEventId);
    out += ",\n    \"nodes\": ";
    // Handled apart, since the other branch would put a line break between the braces.
    if (project.nodes.empty()) {
        out += "{}";
    } else {
        out += '{';
        bool first = true;
        for (const Node& node : project.nodes) {
            out += first ? "\n      " : ",\n      ";
            first = false;
            appendJsonString(out, node.id());
            out += ": ";
            appendJsonText(out, node.json(), 2, 3);
        }
        out += "\n    }";
    }
    out += "\n  },\n  \"layout\": ";
    // A null layout is written as {}, in line with sameLayout, which treats the two as equal.
    appendJsonText(out, project.layout ? *project.layout : Json::object(), 2, 1);
    if (project.breaks) {
        out += ",\n  \"breaks\": ";
        if (project.breaks->empty()) {
            out += "{}";
        } else {
            out += '{';
            bool first = true;
            for (const auto& [id, block] : *project.breaks) {
                out += first ? "\n    " : ",\n    ";
                first = false;
                appendJsonString(out, id);
                out += ": {\n      \"x\": ";
                appendJsonNumber(out, block.x);
                out += ",\n      \"y\": ";
                appendJsonNumber(out, block.y);
                out += ",\n      \"n\": ";
                appendJsonNumber(out, block.n);
                out += "\n    }";
            }
            out += "\n  }";
        }
    }
    out += "\n}";
    return out;
}

std::optional<std::string> checkSavable(const Project& project) {
    if (project.nodes.size() > kMaxNodes)
        return "节点数为 " + std::to_string(project.nodes.size()) + "，超过上限 " +
               std::to_string(kMaxNodes) + "，无法保存";
    // Uses the same isValidProb as checkNode, so saving and opening agree on what a leaf may hold.
    for (const Node& node : project.nodes)
        if (!node.isGate() && !isValidProb(member(node.json(), "prob")))
            return "事件 " + node.id() + " 概率非法（须为 0~1 的有限数），无法保存";
    return std::nullopt;
}

std::string displayNameOf(std::string_view path) {
    auto slash = path.find_last_of("/\\");
    // A path that ends in a separator gives an empty name.
    std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    constexpr std::string_view kExtension = ".zorvi";
    // Strictly longer, so a file named just ".zorvi" keeps its name. "Plan.ZORVI" has 10
    // characters: its last 6 match once lowered, and "Plan" remains.
    if (last.size() > kExtension.size()) {
        std::string_view tail = last.substr(last.size() - kExtension.size());
        bool matches = true;
        for (std::size_t i = 0; i < tail.size(); ++i) {
            char c = tail[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            matches = matches && c == kExtension[i];
        }
        if (matches) return std::string(last.substr(0, last.size() - kExtension.size()));
    }
    return std::string(last);
}

} // namespace zorvi::ui
