#pragma once
// One node of a fault-tree document. A node is the JSON object as read from a
// file or as created, with its keys in order and every field the system does
// not know kept as it is, so that opening and saving loses nothing. Nodes are
// immutable and shared between document versions; the with-functions return
// a changed copy.

#include "ui/model/gate_type.hpp"

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvi::ui {

using Json = nlohmann::ordered_json;

enum class NodeKind { Top, Intermediate, Basic, Undeveloped, Conditional };

// "top", "intermediate", "basic", "undeveloped", "conditional".
std::string_view toString(NodeKind kind);
std::optional<NodeKind> nodeKindFromString(std::string_view text);

class Node {
public:
    // `object` must have passed the file check (or be built by the system):
    // string `id`, `kind` and `label`; for gates an object `gate` with a string
    // `type` and a list of strings `children`.
    explicit Node(Json object);

    const Json& json() const { return json_; }
    const std::string& id() const { return id_; }
    NodeKind kind() const { return kind_; }
    const std::string& label() const;

    // Kind top or intermediate.
    bool isGate() const { return kind_ == NodeKind::Top || kind_ == NodeKind::Intermediate; }

    // Gate nodes only (empty / null for leaves).
    const Json& gate() const; // {"type": ..., "k"?: ...} as stored
    // gate.type as read when the node was made; none for a leaf.
    std::optional<GateType> gateType() const { return gateType_; }
    const std::vector<std::string>& children() const { return children_; }
    // The stored `condition` field, whether or not it is still among the children.
    std::optional<std::string> conditionField() const;

    // Leaves: `prob` when it is a number (absent and null give none).
    std::optional<double> prob() const;

    // A copy with `key` set to `value` (an existing key keeps its place, a new
    // one goes last) or removed.
    Node with(std::string_view key, Json value) const;
    Node without(std::string_view key) const;

private:
    Json json_;
    std::string id_;
    NodeKind kind_;
    std::optional<GateType> gateType_;
    std::vector<std::string> children_;
};

using NodePtr = std::shared_ptr<const Node>;

// The range a stored probability must lie in for the file to save and the
// analysis to run.
inline bool isProbability(double value) {
    return value >= 0 && value <= 1;
}

} // namespace zorvi::ui
