/*
 * Computes new documents from old ones without altering the input. An operation first checks its
 * preconditions against the given project, then builds changed nodes, sets or erases them in a
 * copy of the node map, and wraps that map in a copy of the project. Edits that cut links finish
 * by pruning what the top event no longer reaches, except deletion of a sub-tree, which erases its
 * reachable set directly. Links are kept acyclic by asking, before a link is added, whether the
 * child already reaches its new parent.
 */
#include "ui/editing/operations.hpp"

#include "ui/editing/child_table.hpp"
#include "ui/editing/reachability.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace zorvi::ui {
namespace {

bool contains(const std::vector<std::string>& ids, std::string_view id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Drops every occurrence of the id, so a child listed twice is gone after one call.
std::vector<std::string> withoutId(const std::vector<std::string>& ids, std::string_view id) {
    std::vector<std::string> kept;
    kept.reserve(ids.size());
    for (const std::string& each : ids)
        if (each != id) kept.push_back(each);
    return kept;
}

std::vector<std::string> withId(std::vector<std::string> ids, std::string_view id) {
    ids.emplace_back(id);
    return ids;
}

Node withChildren(const Node& node, const std::vector<std::string>& children) {
    Json list = Json::array();
    for (const std::string& child : children) list.push_back(child);
    return node.with("children", std::move(list));
}

// Key order of nodes the system creates: kind, id, label, then the rest.
Json newNodeObject(NodeKind kind, const std::string& id, std::string_view label) {
    Json object = Json::object();
    object["kind"] = std::string(toString(kind));
    object["id"] = id;
    object["label"] = std::string(label);
    return object;
}

// Whole numbers are held as JSON integers, as reading the saved file gives
// them back (`1`, not `1.0`).
Json jsonNumber(double value) {
    constexpr double kExactIntegers = 9007199254740992.0; // 2^53
    // The bound is tested before the cast because converting a double outside the int64 range is
    // undefined, and up to 2^53 the conversion is exact. So 3.0 is stored as 3, while 0.5 and
    // 1e300 stay doubles.
    if (std::trunc(value) == value && std::fabs(value) <= kExactIntegers)
        return Json(static_cast<std::int64_t>(value));
    return Json(value);
}

// The stored form of a gate the system writes: {"type", "k"?}.
Json gateObject(GateType type, std::optional<double> k = {}) {
    // value() needs a type that has a text form, so callers must keep Other away from here:
    // setGateType refuses it and addChild passes Or.
    Json gate = Json{{"type", std::string(toString(type).value())}};
    if (k) gate["k"] = jsonNumber(*k);
    return gate;
}

Project withNodes(const Project& project, NodeMap nodes) {
    Project next = project;
    next.nodes = std::move(nodes);
    return next;
}

// The result points into `project.nodes`. The operations go on reading it while they build new
// maps, which works because the input map is left as it was.
const Node* findGate(const Project& project, std::string_view id) {
    const Node* node = project.nodes.find(id);
    return node != nullptr && node->isGate() ? node : nullptr;
}

} // namespace

std::unordered_set<std::string> descendants(const Project& project, std::string_view id) {
    const Reach reach = reachableFrom(project.nodes, id);
    std::unordered_set<std::string> found;
    // Identifiers that name no node have no address to mark, so they come from a separate list;
    // the loop after this one adds the real nodes.
    for (std::string_view missing : reach.missing) found.emplace(missing);
    for (const Node& node : project.nodes)
        if (reach.nodes.marked(&node)) found.insert(node.id());
    return found;
}

std::string nextFreeId(const NodeMap& nodes, std::string_view prefix) {
    // With n keys the answer is at most n + 1, so larger numbers need no record.
    const std::size_t limit = nodes.size() + 2;
    // Indexed by number, with slots 0 to n + 1 for n keys. At most n of the numbers 1 to n + 1 can
    // be taken, so the search below stops inside the vector. With keys M1, M2, M12a and Mx the
    // limit is 6: slots 1 and 2 are set, 12 is capped and ignored, Mx has no digits, and the
    // answer is M3.
    std::vector<bool> taken(limit, false);
    for (const Node& node : nodes) {
        std::string_view rest = node.id();
        if (!rest.starts_with(prefix)) continue;
        rest.remove_prefix(prefix.size());
        std::size_t number = 0;
        std::size_t digits = 0;
        // Capping at every digit keeps a long run of digits from overflowing: once the number
        // reaches the limit it stays there, and the test below skips it.
        for (; digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9'; ++digits)
            number = std::min(number * 10 + static_cast<std::size_t>(rest[digits] - '0'), limit);
        if (digits > 0 && number < limit) taken[number] = true;
    }
    std::size_t free = 1;
    while (taken[free]) ++free;
    return std::string(prefix) + std::to_string(free);
}

std::vector<LinkCandidate> linkCandidates(const Project& project, std::string_view parentId) {
    const Node* parent = project.nodes.find(parentId);
    const bool parentHasCondition = parent != nullptr && conditionOf(parent).has_value();
    // Found once for all rows: the nodes that already lead to the parent. Giving the parent one of
    // these as a child would close a loop. link makes the same decision from the other end, by
    // following the one child it is given.
    const NodeMarks cyclic = reaching(project.nodes, parent);
    std::vector<LinkCandidate> rows;
    rows.reserve(project.nodes.size());
    for (const Node& node : project.nodes) {
        std::string_view reason;
        if (node.id() == parentId)
            reason = kReasonSelf;
        else if (parent != nullptr && contains(parent->children(), node.id()))
            reason = kReasonAlreadyChild;
        else if (node.kind() == NodeKind::Conditional && parentHasCondition)
            reason = kReasonHasCondition;
        else if (cyclic.marked(&node))
            reason = kReasonCycle;
        rows.push_back({node.id(), node.label(), node.kind(), reason.empty(), std::string(reason)});
    }
    return rows;
}

std::optional<std::vector<std::string>>
validPathOrNull(const Project& project, const std::optional<std::vector<std::string>>& path) {
    if (!path || path->empty() || path->front() != project.topEventId) return std::nullopt;
    for (std::size_t i = 0; i < path->size(); ++i) {
        const Node* node = project.nodes.find((*path)[i]);
        if (node == nullptr) return std::nullopt;
        const bool last = i + 1 == path->size();
        // Every element but the last must be a gate that lists its successor. For T, M1, X1 this
        // checks M1 in T and X1 in M1, while X1 itself need only exist and may be of any kind.
        if (!last && (!node->isGate() || !contains(node->children(), (*path)[i + 1])))
            return std::nullopt;
    }
    return path;
}

std::optional<Project> addChild(const Project& project, std::string_view parentId, NodeKind kind) {
    const Node* parent = findGate(project, parentId);
    if (parent == nullptr) return std::nullopt;
    std::string_view prefix;
    switch (kind) {
    case NodeKind::Intermediate:
        prefix = "M";
        break;
    case NodeKind::Basic:
        prefix = "X";
        break;
    case NodeKind::Undeveloped:
        prefix = "D";
        break;
    // Conditional nodes are refused here because a gate must also name its condition in a field of
    // its own, which addCondition writes.
    default:
        return std::nullopt;
    }
    const std::string id = nextFreeId(project.nodes, prefix);
    Json object = newNodeObject(kind, id, "新事件");
    if (kind == NodeKind::Intermediate) {
        object["gate"] = gateObject(GateType::Or);
        object["children"] = Json::array();
    }
    return withNodes(project, project.nodes.set(Node(std::move(object)))
                                  .set(withChildren(*parent, withId(parent->children(), id))));
}

std::optional<Project> deleteNode(const Project& project, std::string_view id) {
    if (id == project.topEventId) return std::nullopt;
    // Taken from the unedited map and used for the whole edit. If T holds A and B, and both hold
    // C, deleting A removes A and C, leaves T with B, and takes C out of B as well.
    const NodeMarks removed = reachableFrom(project.nodes, id).nodes;
    // Removing the top event would leave the document pointing at nothing.
    if (removed.marked(project.nodes.find(project.topEventId))) return std::nullopt;
    const auto isRemoved = [&](const std::string& child) {
        return removed.marked(project.nodes.find(child));
    };
    NodeMap nodes = project.nodes;
    // Walks the original map while `nodes` is replaced, so erasing and setting cannot disturb the
    // iteration.
    for (const Node& node : project.nodes) {
        if (removed.marked(&node)) {
            nodes = nodes.erase(node.id());
        } else if (node.isGate() &&
                   std::any_of(node.children().begin(), node.children().end(), isRemoved)) {
            std::vector<std::string> kept;
            std::copy_if(node.children().begin(), node.children().end(), std::back_inserter(kept),
                         [&](const std::string& child) { return !isRemoved(child); });
            nodes = nodes.set(withChildren(node, kept));
        }
    }
    return withNodes(project, std::move(nodes));
}

std::optional<Project> rename(const Project& project, std::string_view id, std::string label) {
    const NodePtr node = project.nodes.get(id);
    if (!node) return std::nullopt;
    // A label equal to the old one still yields a document, so commit records an undo step for it.
    return withNodes(project, project.nodes.set(node->with("label", std::move(label))));
}

std::optional<Project> setProb(const Project& project, std::string_view id,
                               std::optional<double> prob, std::optional<Json> source) {
    const NodePtr node = project.nodes.get(id);
    if (!node || node->isGate() || (prob && !std::isfinite(*prob))) return std::nullopt;
    Node next = prob ? node->with("prob", jsonNumber(*prob)) : node->without("prob");
    // Applied independently of the number, so a source can be stored while the probability is
    // being unset.
    if (source) next = next.with("probSource", std::move(*source));
    return withNodes(project, project.nodes.set(std::move(next)));
}

std::optional<Project> setGateType(const Project& project, std::string_view id, GateType type,
                                   std::optional<double> k) {
    const Node* node = findGate(project, id);
    if (node == nullptr || type == GateType::Other || (k && !std::isfinite(*k)))
        return std::nullopt;
    // The whole gate object is replaced, so a stored `k` is lost unless the caller passes it
    // again.
    return withNodes(project, project.nodes.set(node->with("gate", gateObject(type, k))));
}

std::optional<Project> addCondition(const Project& project, std::string_view gateId) {
    const Node* gate = findGate(project, gateId);
    if (gate == nullptr || conditionOf(gate)) return std::nullopt;
    const std::string id = nextFreeId(project.nodes, "C");
    Node condition(newNodeObject(NodeKind::Conditional, id, "条件事件"));
    // The condition is recorded twice, as an ordinary child and in the gate's `condition` field.
    // Edits that add or remove it must keep both in step.
    Node changed = withChildren(*gate, withId(gate->children(), id)).with("condition", id);
    return withNodes(project, project.nodes.set(std::move(condition)).set(std::move(changed)));
}

std::optional<Project> removeCondition(const Project& project, std::string_view gateId) {
    const Node* gate = findGate(project, gateId);
    if (gate == nullptr) return std::nullopt;
    const std::optional<std::string> condition = conditionOf(gate);
    if (!condition) return std::nullopt;
    Node changed =
        withChildren(*gate, withoutId(gate->children(), *condition)).without("condition");
    // The condition node is not erased by name: pruning removes it only if no other gate still
    // leads to it from the top event.
    return pruneUnreachable(withNodes(project, project.nodes.set(std::move(changed))));
}

std::optional<Project> link(const Project& project, std::string_view parentId,
                            std::string_view childId) {
    const Node* parent = findGate(project, parentId);
    const Node* child = project.nodes.find(childId);
    // If the child already reaches the parent, the new link would complete a cycle.
    if (parent == nullptr || child == nullptr || childId == parentId ||
        contains(parent->children(), childId) ||
        reachableFrom(project.nodes, childId).nodes.marked(parent))
        return std::nullopt;
    Node changed = withChildren(*parent, withId(parent->children(), childId));
    // A conditional child also fills the gate's condition field, so it is refused when the gate
    // already has one. The node built above is then simply discarded.
    if (child->kind() == NodeKind::Conditional) {
        if (conditionOf(parent)) return std::nullopt;
        changed = changed.with("condition", std::string(childId));
    }
    return withNodes(project, project.nodes.set(std::move(changed)));
}

std::optional<Project> moveChild(const Project& project, std::string_view fromId,
                                 std::string_view childId, std::string_view toId) {
    const Node* from = findGate(project, fromId);
    const Node* to = findGate(project, toId);
    const Node* child = project.nodes.find(childId);
    // `toId == fromId` has to be refused: both gates are rebuilt from the original, so setting the
    // same id twice would let the second version overwrite the first.
    if (from == nullptr || to == nullptr || child == nullptr ||
        !contains(from->children(), childId) || toId == fromId || toId == childId ||
        contains(to->children(), childId) || reachableFrom(project.nodes, childId).nodes.marked(to))
        return std::nullopt;
    Node target = withChildren(*to, withId(to->children(), childId));
    Node source = withChildren(*from, withoutId(from->children(), childId));
    if (child->kind() == NodeKind::Conditional) {
        if (conditionOf(to)) return std::nullopt;
        target = target.with("condition", std::string(childId));
        // The old gate's field is cleared only when it names this child; a field naming another
        // node stays.
        if (from->conditionField() == childId) source = source.without("condition");
    }
    // Pruning comes after both gates are set, so the child is judged by its new link. If the
    // target gate is itself out of the top event's reach, it is pruned, and the child with it
    // unless another gate holds it.
    return pruneUnreachable(
        withNodes(project, project.nodes.set(std::move(target)).set(std::move(source))));
}

std::optional<Project> unlinkChild(const Project& project, std::string_view parentId,
                                   std::string_view childId) {
    const Node* parent = findGate(project, parentId);
    if (parent == nullptr || !contains(parent->children(), childId)) return std::nullopt;
    // A child shared with another reachable gate survives with its sub-tree; otherwise whatever
    // hung only from this link goes too.
    return pruneUnreachable(withNodes(
        project, project.nodes.set(withChildren(*parent, withoutId(parent->children(), childId)))));
}

// Cuts the id out of every gate and leaves the removal to pruning, since no gate leads to the node
// any more. Unlike deleteNode, this keeps descendants that are still reachable by another route.
std::optional<Project> deleteEverywhere(const Project& project, std::string_view id) {
    if (id == project.topEventId) return std::nullopt;
    std::vector<Node> cut;
    for (const Node& node : project.nodes)
        if (node.isGate() && contains(node.children(), id))
            cut.push_back(withChildren(node, withoutId(node.children(), id)));
    NodeMap nodes = project.nodes;
    for (Node& node : cut) nodes = nodes.set(std::move(node));
    return pruneUnreachable(withNodes(project, std::move(nodes)));
}

Project pruneUnreachable(const Project& project) {
    if (project.topEventId.empty()) return withNodes(project, NodeMap());
    NodeMap nodes = project.nodes;
    // The returned pointers refer to nodes held by `project.nodes`, which stays whole while the
    // copy shrinks. A top event id that names no node makes everything unreachable and empties the
    // map.
    for (const Node* node : unreachableFrom(project.nodes, project.topEventId))
        nodes = nodes.erase(node->id());
    return withNodes(project, std::move(nodes));
}

std::optional<Project> pruneBreaks(const Project& project) {
    if (!project.breaks) return std::nullopt;
    Breaks kept;
    for (const auto& entry : *project.breaks) {
        const Node* node = project.nodes.find(entry.first);
        if (node != nullptr && node->kind() == NodeKind::Intermediate) kept.push_back(entry);
    }
    // Entries are only ever dropped, never altered, so equal counts mean nothing changed.
    if (kept.size() == project.breaks->size()) return std::nullopt;
    Project next = project;
    next.breaks = std::move(kept);
    return next;
}

std::optional<Project> normalizeVoteK(const Project& project) {
    std::vector<Node> clamped;
    for (const Node& node : project.nodes) {
        if (node.gateType() != GateType::Vote) continue;
        const Json& gate = node.gate();
        const auto stored = gate.find("k");
        // A missing or non-numeric `k` counts as 1, which is already in range, so such a gate is
        // left as stored.
        const double k0 = stored != gate.end() && stored->is_number() ? stored->get<double>() : 1;
        // The lower bound is applied last so that it wins for a gate without children: k 2 with 0
        // children gives min 0, then 1. With 3 children, 5 becomes 3 and 0 becomes 1.
        const double k = std::max(1.0, std::min(k0, static_cast<double>(node.children().size())));
        if (k == k0) continue;
        // Editing a copy of the stored gate keeps its other keys, unlike setGateType, which writes
        // a new object.
        Json changed = gate;
        changed["k"] = jsonNumber(k);
        clamped.push_back(node.with("gate", std::move(changed)));
    }
    if (clamped.empty()) return std::nullopt;
    NodeMap nodes = project.nodes;
    for (Node& node : clamped) nodes = nodes.set(std::move(node));
    return withNodes(project, std::move(nodes));
}

} // namespace zorvi::ui
