#pragma once
// Queries over a document and the document operations. Every operation is a
// pure function of a project and its arguments that never fails:
//
//   std::nullopt      nothing changed (a precondition failed, or the operation
//                     found nothing to do); the caller keeps its document.
//   a Project         a new document, even when its content equals the old
//                     one: each such value is one undo step.
//
// New documents share every node they did not change with the input.

#include "ui/model/project.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace zorvi::ui {

// ---- Queries ----

// `id` and every identifier reachable from it through the children of gate
// nodes; an identifier that names no node is included but not followed.
std::unordered_set<std::string> descendants(const Project& project, std::string_view id);

// `prefix` followed by the smallest positive number not taken by a key that
// starts with `prefix` and continues with that number's digits (M12a takes 12).
std::string nextFreeId(const NodeMap& nodes, std::string_view prefix);

// Why a node cannot become a child of a given parent.
inline constexpr std::string_view kReasonSelf = "自身";
inline constexpr std::string_view kReasonAlreadyChild = "已是子节点";
inline constexpr std::string_view kReasonHasCondition = "门已有条件";
inline constexpr std::string_view kReasonCycle = "会成环";

struct LinkCandidate {
    std::string id;
    std::string label;
    NodeKind kind;
    bool valid;
    std::string reason; // empty when valid
    friend bool operator==(const LinkCandidate&, const LinkCandidate&) = default;
};

// One row per node, in node-map order; the first reason that applies wins.
std::vector<LinkCandidate> linkCandidates(const Project& project, std::string_view parentId);

// The path when it is an instance path of the document: non-empty, from the
// top event, every element a node, each a child of the gate before it.
std::optional<std::vector<std::string>>
validPathOrNull(const Project& project, const std::optional<std::vector<std::string>>& path);

// ---- Operations ----

// `kind` is Intermediate (prefix M), Basic (X) or Undeveloped (D).
std::optional<Project> addChild(const Project& project, std::string_view parentId, NodeKind kind);
// Removes the node's whole sub-tree, shared parts included, and every
// reference to a removed node. Refused for the top event and for a node the
// top event descends from.
std::optional<Project> deleteNode(const Project& project, std::string_view id);
std::optional<Project> rename(const Project& project, std::string_view id, std::string label);
// No `prob` unsets it; no `source` keeps the stored one. A non-finite number
// is refused: a JSON file cannot hold it.
std::optional<Project> setProb(const Project& project, std::string_view id,
                               std::optional<double> prob, std::optional<Json> source = {});
// The gate becomes {"type", "k"?}: `k` only when given. A type the system
// does not know cannot be written.
std::optional<Project> setGateType(const Project& project, std::string_view id, GateType type,
                                   std::optional<double> k = {});
std::optional<Project> addCondition(const Project& project, std::string_view gateId);
std::optional<Project> removeCondition(const Project& project, std::string_view gateId);
std::optional<Project> link(const Project& project, std::string_view parentId,
                            std::string_view childId);
std::optional<Project> moveChild(const Project& project, std::string_view fromId,
                                 std::string_view childId, std::string_view toId);
std::optional<Project> unlinkChild(const Project& project, std::string_view parentId,
                                   std::string_view childId);
std::optional<Project> deleteEverywhere(const Project& project, std::string_view id);
// Always a new document: the nodes reachable from the top event, in map order.
Project pruneUnreachable(const Project& project);
// Drops break entries that do not name an intermediate event.
std::optional<Project> pruneBreaks(const Project& project);
// Clamps the k of every vote gate into 1..children.
std::optional<Project> normalizeVoteK(const Project& project);

} // namespace zorvi::ui
