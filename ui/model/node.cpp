/*
 * Wraps a JSON object as a node. The constructor checks id and kind and caches them with the gate
 * type and child ids, while the other accessors read the stored object on each call. Edits copy
 * that object, change one key and run the same constructor, so the cached values cannot drift from
 * the JSON and an edit that breaks id or kind throws std::invalid_argument.
 */
#include "ui/model/node.hpp"

#include <array>
#include <stdexcept>
#include <utility>

namespace zorvi::ui {

namespace {

constexpr std::array<std::pair<NodeKind, std::string_view>, 5> kKindNames{{
    {NodeKind::Top, "top"},
    {NodeKind::Intermediate, "intermediate"},
    {NodeKind::Basic, "basic"},
    {NodeKind::Undeveloped, "undeveloped"},
    {NodeKind::Conditional, "conditional"},
}};

// Static, so that gate() can return a reference even when nothing is stored.
const Json& nullJson() {
    static const Json null;
    return null;
}

const std::string& emptyString() {
    static const std::string empty;
    return empty;
}

// The reference returned points into `object` and lives no longer than that string does.
const std::string& requireString(const Json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        throw std::invalid_argument(std::string("node without a string '") + key + "'");
    return it->get_ref<const std::string&>();
}

} // namespace

std::string_view toString(NodeKind kind) {
    for (const auto& [k, name] : kKindNames)
        if (k == kind) return name;
    return {};
}

std::optional<NodeKind> nodeKindFromString(std::string_view text) {
    for (const auto& [kind, name] : kKindNames)
        if (name == text) return kind;
    return std::nullopt;
}

Node::Node(Json object)
    : json_(std::move(object)) {
    if (!json_.is_object()) throw std::invalid_argument("node is not an object");
    id_ = requireString(json_, "id");
    auto kind = nodeKindFromString(requireString(json_, "kind"));
    if (!kind) throw std::invalid_argument("node '" + id_ + "' has an unknown kind");
    kind_ = *kind;
    // Leaves stop here, so stray `gate` or `children` fields stay in the JSON but never reach
    // gateType_ or children_.
    if (!isGate()) return;
    const Json& g = gate();
    const auto type = g.is_object() ? g.find("type") : g.end();
    // A gate whose type is missing or not a string gets Other rather than none, so gateType() is
    // empty for leaves only.
    gateType_ = g.is_object() && type != g.end() && type->is_string()
                    ? gateTypeFromString(type->get_ref<const std::string&>())
                    : GateType::Other;
    auto it = json_.find("children");
    if (it == json_.end() || !it->is_array()) return;
    children_.reserve(it->size());
    // Entries that are not strings are skipped: ["a", 3, "b"] gives two children, while the JSON
    // keeps all three.
    for (const auto& child : *it)
        if (child.is_string()) children_.push_back(child.get<std::string>());
}

const std::string& Node::label() const {
    auto it = json_.find("label");
    return it != json_.end() && it->is_string() ? it->get_ref<const std::string&>() : emptyString();
}

const Json& Node::gate() const {
    if (!isGate()) return nullJson();
    auto it = json_.find("gate");
    return it != json_.end() ? *it : nullJson();
}

std::optional<std::string> Node::conditionField() const {
    auto it = json_.find("condition");
    if (it == json_.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

std::optional<double> Node::prob() const {
    auto it = json_.find("prob");
    // The range is not checked here, so a stored 1.5 comes back as 1.5; isProbability is the
    // separate test.
    if (it == json_.end() || !it->is_number()) return std::nullopt;
    return it->get<double>();
}

Node Node::with(std::string_view key, Json value) const {
    Json copy = json_;
    // operator[] on an ordered object keeps an existing key where it is and
    // appends a new one, which is exactly the file's key order rule.
    copy[std::string(key)] = std::move(value);
    return Node(std::move(copy));
}

Node Node::without(std::string_view key) const {
    Json copy = json_;
    // Erasing an absent key changes nothing, but removing `id` or `kind` makes the constructor
    // below throw.
    copy.erase(std::string(key));
    return Node(std::move(copy));
}

} // namespace zorvi::ui
