/*
 * Checks the editing operations on fault-tree documents by running them on small trees and
 * comparing the result as text or JSON. Trees are written one node per line: id, gate and
 * children, with +C1 for a condition and ?C1 for a condition field whose event is not a child. The
 * doc helper turns such lines into a Project and describe turns a Project back into lines, so the
 * tables read as before and after. An operation takes the document by const reference and returns
 * a new one, or no value when it refuses or has nothing to do. Key order, node sharing and stored
 * view breaks have tests of their own.
 */
#include "tests/support/editing_fixtures.hpp"
#include "ui/editing/operations.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace zorvi::ui {
namespace {

using testing::describe;
using testing::describeBreaks;
using testing::doc;
using testing::withBreaks;
using Lines = std::vector<std::string>;
using Op = std::function<std::optional<Project>(const Project&)>;

// Builds a map of unconnected basic events, enough for nextFreeId because the cases differ only in
// which ids are taken.
NodeMap leaves(const Lines& ids) {
    NodeMap nodes;
    // The map is immutable in use: set returns the extended map, so the result has to be assigned
    // back or the node is lost.
    for (const std::string& id : ids)
        nodes = nodes.set(Node(Json{{"kind", "basic"}, {"id", id}, {"label", ""}}));
    return nodes;
}

// The search fills gaps instead of counting on from the highest number: with M1, M2 and M4 taken,
// 3 is the smallest free number and the answer is M3.
TEST(NextFreeId, TakesTheSmallestPositiveNumberNotInUse) {
    struct Case {
        Lines keys;
        const char* prefix;
        const char* expected;
    };
    // Numbers are compared by value, not by spelling, so M2a occupies 2 and M01 occupies 1. The
    // long run of nines is too large for a 64-bit integer; it must neither overflow into a small
    // number nor block M1.
    const std::vector<Case> cases = {
        {{}, "M", "M1"},
        {{"M1", "M2", "M4"}, "M", "M3"},
        {{"X1", "X3"}, "X", "X2"},
        {{"M1", "M12a", "M2"}, "M", "M3"},
        {{"M1", "M2a", "M3b"}, "M", "M4"},     // leading digits count, the rest is ignored
        {{"M0", "Mx", "M", "M-1"}, "M", "M1"}, // no number of at least 1
        {{"M01"}, "M", "M2"},                  // "01" is the number 1
        {{"m1", "XM1"}, "M", "M1"},            // case-sensitive prefix at the start only
        {{"M99999999999999999999999"}, "M", "M1"},
        {{"T"}, "T", "T1"},
        {{"C1", "C2"}, "C", "C3"},
    };
    // The streamed key list tells which row failed, since the rows have no names.
    for (const Case& c : cases)
        EXPECT_EQ(nextFreeId(leaves(c.keys), c.prefix), c.expected)
            << ::testing::PrintToString(c.keys);
}

// M3 is a child of both M1 and M2, so a walk from T meets it twice while the result, being a set,
// holds it once.
TEST(Descendants, FollowsGateChildrenOnce) {
    const Project p = doc({"T or M1 M2", "M1 and M3 X1", "M2 or M3", "M3 or X2 X9", "X1", "X2"});
    using Set = std::unordered_set<std::string>;
    // The start node belongs to its own result. M2 is absent because it shares M3 with M1 but does
    // not lie below M1. The extra parentheses keep the commas inside the braces from splitting the
    // macro's arguments.
    EXPECT_EQ(descendants(p, "M1"), (Set{"M1", "M3", "X1", "X2", "X9"})); // X9 names no node
    // The seven are T, M1, M2, M3, X1, X2 and the dangling X9.
    EXPECT_EQ(descendants(p, "T").size(), 7U);
    EXPECT_EQ(descendants(p, "X1"), Set{"X1"});
    // An id without a node still yields itself, so callers cannot take a non-empty result as proof
    // that the node exists.
    EXPECT_EQ(descendants(p, "Q"), Set{"Q"});
}

// A candidate may fail for several reasons but carries one, so the order of the checks is part of
// the behaviour: M1 under itself would also be a cycle, yet it is reported as itself.
TEST(LinkCandidates, GivesTheFirstReasonThatApplies) {
    // M1 has condition C1; C2 is a spare condition event; M2 lies above M1.
    const Project p = doc({"T or M2 X2", "M2 or M1", "M1 and X1 M3 +C1", "M3 or X3", "X1", "X2",
                           "X3", "C1", "C2", "D1"});
    // Rows come in document order and include the refused nodes. X3 stays valid although it
    // already sits below M1 through M3, because only a direct child is refused. C1 is reported as
    // an existing child, not as a second condition, since a gate's condition is also listed among
    // its children.
    const std::vector<LinkCandidate> expected = {
        {"T", "T", NodeKind::Top, false, "会成环"},
        {"M2", "M2", NodeKind::Intermediate, false, "会成环"},
        {"M1", "M1", NodeKind::Intermediate, false, "自身"},
        {"M3", "M3", NodeKind::Intermediate, false, "已是子节点"},
        {"X1", "X1", NodeKind::Basic, false, "已是子节点"},
        {"X2", "X2", NodeKind::Basic, true, ""},
        {"X3", "X3", NodeKind::Basic, true, ""},
        {"C1", "C1", NodeKind::Conditional, false, "已是子节点"},
        {"C2", "C2", NodeKind::Conditional, false, "门已有条件"},
        {"D1", "D1", NodeKind::Undeveloped, true, ""},
    };
    EXPECT_EQ(linkCandidates(p, "M1"), expected);

    // Under M3 (no condition) a condition event is fine and every gate above is a cycle.
    std::vector<std::string> invalid;
    // Only refused rows are collected, so C1 and C2 missing from the expected list shows that both
    // may be linked here.
    for (const LinkCandidate& row : linkCandidates(p, "M3"))
        if (!row.valid) invalid.push_back(row.id + ":" + row.reason);
    EXPECT_EQ(invalid, (Lines{"T:会成环", "M2:会成环", "M1:会成环", "M3:自身", "X3:已是子节点"}));
}

// A path names one occurrence of a node by the ids from the top down to it, so each step must go
// from a gate to one of its own children.
TEST(ValidPathOrNull, AcceptsOnlyInstancePathsFromTheTop) {
    const Project p = doc({"T or M1 X2", "M1 and X1", "X1", "X2", "X3"});
    using Path = std::optional<Lines>;
    // No path and an empty path are both refused. X3 exists in the document but hangs under no
    // gate, so no path reaches it.
    const std::vector<std::pair<Path, bool>> cases = {
        {Lines{"T", "M1", "X1"}, true},
        {Lines{"T"}, true},
        {Lines{"T", "X2"}, true},
        {std::nullopt, false},
        {Lines{}, false},
        {Lines{"M1", "X1"}, false},      // not from the top
        {Lines{"T", "X1"}, false},       // X1 is not a child of T
        {Lines{"T", "X9"}, false},       // no such node
        {Lines{"T", "X2", "X3"}, false}, // a leaf has no children
        {Lines{"T", "M1", "X1", "X1"}, false},
    };
    // An accepted path comes back unchanged; a bad one is dropped whole, not cut back to its valid
    // beginning.
    for (const auto& [path, valid] : cases)
        EXPECT_EQ(validPathOrNull(p, path), valid ? path : std::nullopt)
            << ::testing::PrintToString(path);
    // A default-constructed project accepts no path, not even one made of a single empty id.
    EXPECT_EQ(validPathOrNull(Project{}, Lines{""}), std::nullopt);
}

// Operations whose preconditions fail return no document.
TEST(Operations, RefuseWhenAPreconditionFails) {
    // One tree serves the whole table. M1 has the condition C1, M2 has none, and M3 has a
    // condition field naming C9 without such a child. M2 is a vote gate with k 2 and two children,
    // so normalizeVoteK finds nothing to correct. Changing a line here can make a refusal below
    // happen for another reason, or not at all.
    const Lines base = {"T or M1 M2",
                        "M1 and X1 M3 +C1",
                        "M2 vote2 X2 X1",
                        "M3 or X3 ?C9",
                        "X1 0.5",
                        "X2",
                        "X3",
                        "C1",
                        "C2",
                        "M9 or T"}; // M9 lies above the top
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Examples of the less obvious refusals: linking M1 under M3 would close the loop M1, M3, M1;
    // moving M1 from T to M3 would put it below its own child; deleting M9 would take its
    // sub-tree, which contains the top. A condition field without its child counts as no condition
    // for removeCondition. The last two rows refuse because there is nothing to change, not
    // because the input is bad.
    const std::vector<std::pair<const char*, Op>> cases = {
        {"addChild under a leaf", [](auto& p) { return addChild(p, "X1", NodeKind::Basic); }},
        {"addChild under a missing node",
         [](auto& p) { return addChild(p, "Q", NodeKind::Basic); }},
        {"addChild of a top", [](auto& p) { return addChild(p, "M1", NodeKind::Top); }},
        {"addChild of a condition",
         [](auto& p) { return addChild(p, "M1", NodeKind::Conditional); }},
        {"deleteNode of the top", [](auto& p) { return deleteNode(p, "T"); }},
        {"deleteNode above the top", [](auto& p) { return deleteNode(p, "M9"); }},
        {"rename a missing node", [](auto& p) { return rename(p, "Q", "x"); }},
        {"setProb on a gate", [](auto& p) { return setProb(p, "M1", 0.5); }},
        {"setProb on a missing node", [](auto& p) { return setProb(p, "Q", 0.5); }},
        {"setProb NaN", [nan](auto& p) { return setProb(p, "X1", nan); }},
        {"setProb infinity", [inf](auto& p) { return setProb(p, "X1", -inf); }},
        {"setGateType on a leaf", [](auto& p) { return setGateType(p, "X1", GateType::Or); }},
        {"setGateType to a type the system does not know",
         [](auto& p) { return setGateType(p, "M1", GateType::Other); }},
        {"setGateType with an infinite k",
         [inf](auto& p) { return setGateType(p, "M1", GateType::Vote, inf); }},
        {"addCondition to a gate with one", [](auto& p) { return addCondition(p, "M1"); }},
        {"addCondition to a leaf", [](auto& p) { return addCondition(p, "X1"); }},
        {"removeCondition without one", [](auto& p) { return removeCondition(p, "M2"); }},
        {"removeCondition, stale field", [](auto& p) { return removeCondition(p, "M3"); }},
        {"link to itself", [](auto& p) { return link(p, "M1", "M1"); }},
        {"link an existing child", [](auto& p) { return link(p, "M1", "X1"); }},
        {"link an ancestor (cycle)", [](auto& p) { return link(p, "M3", "M1"); }},
        {"link under a leaf", [](auto& p) { return link(p, "X2", "X3"); }},
        {"link a missing node", [](auto& p) { return link(p, "M2", "Q"); }},
        {"link a second condition", [](auto& p) { return link(p, "M1", "C2"); }},
        {"moveChild from a leaf", [](auto& p) { return moveChild(p, "X1", "X2", "M2"); }},
        {"moveChild not a child", [](auto& p) { return moveChild(p, "M1", "X2", "M3"); }},
        {"moveChild to the same gate", [](auto& p) { return moveChild(p, "M1", "X1", "M1"); }},
        {"moveChild onto itself", [](auto& p) { return moveChild(p, "M1", "M3", "M3"); }},
        {"moveChild to a gate that has it", [](auto& p) { return moveChild(p, "M1", "X1", "M2"); }},
        {"moveChild under its own child", [](auto& p) { return moveChild(p, "T", "M1", "M3"); }},
        {"moveChild to a leaf", [](auto& p) { return moveChild(p, "M1", "X1", "X3"); }},
        {"unlinkChild not a child", [](auto& p) { return unlinkChild(p, "M1", "X2"); }},
        {"unlinkChild under a leaf", [](auto& p) { return unlinkChild(p, "X1", "X1"); }},
        {"deleteEverywhere the top", [](auto& p) { return deleteEverywhere(p, "T"); }},
        {"pruneBreaks without breaks", [](auto& p) { return pruneBreaks(p); }},
        {"normalizeVoteK when all are in range", [](auto& p) { return normalizeVoteK(p); }},
    };
    const Project p = doc(base);
    // The same document goes to each operation; they receive it as const, so one row cannot
    // disturb the next.
    for (const auto& [name, op] : cases) EXPECT_EQ(op(p), std::nullopt) << name;

    // Both gates already have a condition, which the shared tree above cannot offer.
    const Project conditioned =
        doc({"T and M1 M2", "M1 or X1 +C1", "M2 or X2 +C2", "X1", "X2", "C1", "C2"});
    // Moving C1 would give M2 a second condition next to C2, and a gate holds at most one.
    EXPECT_EQ(moveChild(conditioned, "M1", "C1", "M2"), std::nullopt);
    // The only break belongs to M1, an intermediate event, so there is nothing to drop and no new
    // document.
    EXPECT_EQ(pruneBreaks(withBreaks(conditioned, {{"M1", {0, 0, 1}}})), std::nullopt);
}

// One row of the table below: the document before, the operation, and the exact lines expected
// after it. The name is printed when the row fails.
struct EffectCase {
    const char* name;
    Lines before;
    Op op;
    Lines after;
};

TEST(Operations, ChangeTheDocumentAsDescribed) {
    // X1 is shared by M1 and M2, while X2 hangs only under M1 and X3 only under M2. That
    // difference is what the unlink and delete rows turn on.
    const Lines shared = {"T or M1 M2", "M1 and X1 X2", "M2 or X3 X1", "X1", "X2", "X3"};
    // Three removals differ in reach. Unlinking M1 from T drops what can no longer be reached, so
    // X2 goes and X1 stays through M2. deleteEverywhere takes a node out of every gate but keeps
    // descendants that are still reachable. deleteNode removes the whole sub-tree, so deleting M1
    // also takes X1 away from M2, yet it leaves an unrelated unreachable X9 alone.
    const std::vector<EffectCase> cases = {
        {"addChild basic takes the free number",
         {"T or X1 X3", "X1", "X3"},
         [](auto& p) { return addChild(p, "T", NodeKind::Basic); },
         {"T or X1 X3 X2", "X1", "X3", "X2 [新事件]"}},
        {"addChild intermediate gets an empty or gate",
         {"T and X1", "X1"},
         [](auto& p) { return addChild(p, "T", NodeKind::Intermediate); },
         {"T and X1 M1", "X1", "M1 [新事件] or"}},
        {"addChild undeveloped",
         {"T and", "D1"},
         [](auto& p) { return addChild(p, "T", NodeKind::Undeveloped); },
         {"T and D2", "D1", "D2 [新事件]"}},
        {"addCondition takes the next C",
         {"T or M1 M2", "M1 or X1 +C1", "M2 and X2", "X1", "X2", "C1"},
         [](auto& p) { return addCondition(p, "M2"); },
         {"T or M1 M2", "M1 or X1 +C1", "M2 and X2 +C2", "X1", "X2", "C1", "C2 [条件事件]"}},
        {"addCondition over a stale field",
         {"T or X1 ?C7", "X1"},
         [](auto& p) { return addCondition(p, "T"); },
         {"T or X1 +C1", "X1", "C1 [条件事件]"}},
        {"removeCondition drops the event",
         {"T or X1 +C1", "X1", "C1"},
         [](auto& p) { return removeCondition(p, "T"); },
         {"T or X1", "X1"}},
        {"removeCondition keeps an event that is still linked",
         {"T or M1 C1", "M1 and X1 +C1", "X1", "C1"},
         [](auto& p) { return removeCondition(p, "M1"); },
         {"T or M1 C1", "M1 and X1", "X1", "C1"}},
        {"link makes a node shared",
         {"T or M1 M2", "M1 and X1", "M2 or X2", "X1", "X2"},
         [](auto& p) { return link(p, "M2", "X1"); },
         {"T or M1 M2", "M1 and X1", "M2 or X2 X1", "X1", "X2"}},
        {"link of a condition event makes it the condition",
         {"T or M1 C1", "M1 and X1", "X1", "C1"},
         [](auto& p) { return link(p, "M1", "C1"); },
         {"T or M1 C1", "M1 and X1 +C1", "X1", "C1"}},
        {"link of an unreachable node",
         {"T or X1", "X1", "X2"},
         [](auto& p) { return link(p, "T", "X2"); },
         {"T or X1 X2", "X1", "X2"}},
        {"moveChild keeps the parent count",
         shared,
         [](auto& p) { return moveChild(p, "M1", "X2", "M2"); },
         {"T or M1 M2", "M1 and X1", "M2 or X3 X1 X2", "X1", "X2", "X3"}},
        {"moveChild of a condition moves the condition",
         {"T or M1 M2", "M1 and X1 +C1", "M2 or X2", "X1", "X2", "C1"},
         [](auto& p) { return moveChild(p, "M1", "C1", "M2"); },
         {"T or M1 M2", "M1 and X1", "M2 or X2 +C1", "X1", "X2", "C1"}},
        {"moveChild of a listed condition event makes it the condition",
         {"T or M1 M2", "M1 and X1 C1", "M2 or X2", "X1", "X2", "C1"},
         [](auto& p) { return moveChild(p, "M1", "C1", "M2"); },
         {"T or M1 M2", "M1 and X1", "M2 or X2 +C1", "X1", "X2", "C1"}},
        {"unlinkChild keeps a shared child",
         shared,
         [](auto& p) { return unlinkChild(p, "M1", "X1"); },
         {"T or M1 M2", "M1 and X2", "M2 or X3 X1", "X1", "X2", "X3"}},
        {"unlinkChild prunes a whole branch",
         shared,
         [](auto& p) { return unlinkChild(p, "T", "M1"); },
         {"T or M2", "M2 or X3 X1", "X1", "X3"}},
        {"unlinkChild of the condition leaves the field",
         {"T or X1 +C1", "X1", "C1"},
         [](auto& p) { return unlinkChild(p, "T", "C1"); },
         {"T or X1 ?C1", "X1"}},
        {"unlinkChild removes every listing",
         {"T and X1 X1 X2", "X1", "X2"},
         [](auto& p) { return unlinkChild(p, "T", "X1"); },
         {"T and X2", "X2"}},
        {"deleteEverywhere removes a shared node from every gate",
         shared,
         [](auto& p) { return deleteEverywhere(p, "X1"); },
         {"T or M1 M2", "M1 and X2", "M2 or X3", "X2", "X3"}},
        {"deleteEverywhere keeps descendants reachable elsewhere",
         {"T or M1 M2", "M1 and X1 X2", "M2 or X1", "X1", "X2"},
         [](auto& p) { return deleteEverywhere(p, "M1"); },
         {"T or M2", "M2 or X1", "X1"}},
        {"deleteNode removes the shared part of the sub-tree too",
         shared,
         [](auto& p) { return deleteNode(p, "M1"); },
         {"T or M2", "M2 or X3", "X3"}},
        {"deleteNode leaves unrelated unreachable nodes",
         {"T or M1", "M1 or X1", "X1", "X9"},
         [](auto& p) { return deleteNode(p, "X1"); },
         {"T or M1", "M1 or", "X9"}},
        {"rename sets the label as given",
         {"T or X1", "X1"},
         [](auto& p) { return rename(p, "X1", " 泄漏 "); },
         {"T or X1", "X1 [ 泄漏 ]"}},
        {"rename to the empty label",
         {"T or X1", "X1"},
         [](auto& p) { return rename(p, "T", ""); },
         {"T [] or X1", "X1"}},
        {"setProb writes a whole number as an integer",
         {"T or X1", "X1 0.5"},
         [](auto& p) { return setProb(p, "X1", 1.0); },
         {"T or X1", "X1 1"}},
        {"setProb of zero",
         {"T or X1", "X1"},
         [](auto& p) { return setProb(p, "X1", -0.0); },
         {"T or X1", "X1 0"}},
        {"setProb of a fraction",
         {"T or C1", "C1"},
         [](auto& p) { return setProb(p, "C1", 2.5e-7); },
         {"T or C1", "C1 2.5e-07"}},
        {"setProb out of range is stored",
         {"T or D1", "D1"},
         [](auto& p) { return setProb(p, "D1", 1.5); },
         {"T or D1", "D1 1.5"}},
        {"setProb without a number unsets it",
         {"T or X1", "X1 0.5"},
         [](auto& p) { return setProb(p, "X1", std::nullopt); },
         {"T or X1", "X1"}},
        {"setGateType replaces the gate",
         {"T vote2 X1 X2", "X1", "X2"},
         [](auto& p) { return setGateType(p, "T", GateType::And); },
         {"T and X1 X2", "X1", "X2"}},
        {"setGateType stores a whole k as an integer",
         {"T or X1 X2", "X1", "X2"},
         [](auto& p) { return setGateType(p, "T", GateType::Vote, 2.0); },
         {"T vote2 X1 X2", "X1", "X2"}},
        {"pruneUnreachable keeps map order",
         {"T or X2 M1", "X9", "X1", "M1 and X1", "X2"},
         [](auto& p) { return std::optional(pruneUnreachable(p)); },
         {"T or X2 M1", "X1", "M1 and X1", "X2"}},
    };
    for (const EffectCase& c : cases) {
        const std::optional<Project> after = c.op(doc(c.before));
        // The assertion has to stop the test here, because the next lines dereference the result.
        // A refusal therefore also skips the remaining rows.
        ASSERT_TRUE(after.has_value()) << c.name;
        // The comparison covers the order of nodes and children as well as their content. A label
        // is written only when it differs from the id.
        EXPECT_EQ(describe(*after), c.after) << c.name;
        EXPECT_EQ(after->topEventId, "T") << c.name;
    }
}

// With no top there is nothing to reach nodes from, so even T, which is still in the map, is
// removed.
TEST(Operations, PruneUnreachableOfAnEmptyTopRemovesEverything) {
    Project p = doc({"T or X1", "X1"});
    p.topEventId = "";
    // pruneUnreachable returns a plain document, not an optional, which is why the table above
    // wraps its result.
    EXPECT_TRUE(pruneUnreachable(p).nodes.empty());
}

// The source argument is optional, and leaving it out means keep the current source, not clear it.
TEST(Operations, SetProbKeepsOrReplacesTheSource) {
    const Project p = doc({"T or X1", "X1 0.5"});
    const Project sourced = *setProb(p, "X1", 0.25, Json("手册"));
    // JSON text is compared because it also shows key order: prob is replaced where it stood and
    // the new source is appended after it.
    EXPECT_EQ(sourced.nodes.find("X1")->json().dump(),
              R"({"kind":"basic","id":"X1","label":"X1","prob":0.25,"probSource":"手册"})");
    // Unsetting the probability removes the prob key but leaves its source behind, ready for the
    // next value.
    const Project kept = *setProb(sourced, "X1", std::nullopt);
    EXPECT_EQ(kept.nodes.find("X1")->json().dump(),
              R"({"kind":"basic","id":"X1","label":"X1","probSource":"手册"})");
    // A new prob goes after the source it joins.
    EXPECT_EQ(setProb(kept, "X1", 0.0)->nodes.find("X1")->json().dump(),
              R"({"kind":"basic","id":"X1","label":"X1","probSource":"手册","prob":0})");
}

// New nodes are written out in full so that a change in the order of their keys is noticed.
TEST(Operations, NewNodesHaveTheFileKeyOrder) {
    const Project p = doc({"T or", "X1"});
    const Project added = *addChild(p, "T", NodeKind::Intermediate);
    EXPECT_EQ(
        added.nodes.find("M1")->json().dump(),
        R"({"kind":"intermediate","id":"M1","label":"新事件","gate":{"type":"or"},"children":[]})");
    // Adding a condition writes it in two places, as the last child and in the condition field.
    // The two must stay in step, since a field without the matching child counts as stale.
    const Project conditioned = *addCondition(added, "M1");
    EXPECT_EQ(
        conditioned.nodes.find("M1")->json().dump(),
        R"({"kind":"intermediate","id":"M1","label":"新事件","gate":{"type":"or"},"children":["C1"],"condition":"C1"})");
    EXPECT_EQ(conditioned.nodes.find("C1")->json().dump(),
              R"({"kind":"conditional","id":"C1","label":"条件事件"})");
}

// Edits must carry through fields this program does not know, such as note, and leave keys where
// they were.
TEST(Operations, KeepUnknownFieldsAndKeyPositions) {
    Project p = doc({"T or X1", "X1"});
    // Setting a node under an existing id replaces it. The condition key comes first on purpose
    // and names C5, which is not a child, so the field is stale and addCondition may overwrite it.
    p.nodes = p.nodes.set(Node(Json::parse(
        R"({"condition":"C5","kind":"top","id":"T","note":"n","label":"t","gate":{"k":1,"type":"or","x":0},"children":["X1"]})")));
    const Project conditioned = *addCondition(p, "T");
    // C1 takes over the stale value at the front instead of being appended, and the gate keeps
    // both k and the unknown x.
    EXPECT_EQ(
        conditioned.nodes.find("T")->json().dump(),
        R"({"condition":"C1","kind":"top","id":"T","note":"n","label":"t","gate":{"k":1,"type":"or","x":0},"children":["X1","C1"]})");
    // Changing the gate type replaces the whole gate object, so k and x disappear. No k is given,
    // hence none is written, and the condition field is untouched.
    const Project voted = *setGateType(p, "T", GateType::Vote);
    EXPECT_EQ(
        voted.nodes.find("T")->json().dump(),
        R"({"condition":"C5","kind":"top","id":"T","note":"n","label":"t","gate":{"type":"vote"},"children":["X1"]})");
}

// Renaming to the same label still counts as done. This differs from pruneBreaks and
// normalizeVoteK, which return no value when nothing changes.
TEST(Operations, ReturnANewDocumentEvenWithoutAVisibleChange) {
    const Project p = doc({"T or X1", "X1 [泄漏]"});
    const std::optional<Project> same = rename(p, "X1", "泄漏");
    ASSERT_TRUE(same.has_value());
    EXPECT_EQ(*same, p);
}

// Nodes refer to their children by id, so changing a child does not require its parents to be
// rewritten.
TEST(Operations, ShareEveryNodeTheyDoNotChange) {
    const Project p = doc({"T or M1 M2", "M1 and X1 X2", "M2 or X3", "X1", "X2", "X3"});
    const Project renamed = *rename(p, "X2", "新");
    for (const char* id : {"T", "M1", "M2", "X1", "X3"})
        EXPECT_EQ(renamed.nodes.get(id), p.nodes.get(id)) << id;
    EXPECT_NE(renamed.nodes.get("X2"), p.nodes.get("X2"));

    // A move rewrites the two gates, M1 and M2. X2 itself stays the same, because a node does not
    // record its parents.
    const Project moved = *moveChild(p, "M1", "X2", "M2");
    for (const char* id : {"T", "X1", "X2", "X3"})
        EXPECT_EQ(moved.nodes.get(id), p.nodes.get(id)) << id;
}

// Breaks are kept for intermediate events only. X1 is basic, T is the top and M9 names no node, so
// those three entries go.
TEST(PruneBreaks, KeepsOnlyEntriesOfIntermediateEvents) {
    const Project p =
        withBreaks(doc({"T or M1 X1", "M1 or M2", "M2 and X1", "X1"}), {{"M2", {1, 2, 3}},
                                                                        {"X1", {0, 0, 1}},
                                                                        {"T", {0, 0, 2}},
                                                                        {"M9", {0, 0, 4}},
                                                                        {"M1", {5, 6, 7}}});
    // The surviving entries keep their given order, M2 before M1, and their numbers.
    EXPECT_EQ(describeBreaks(*pruneBreaks(p)), "M2@1,2#3 M1@5,6#7");
    // These breaks replace the earlier ones. Dropping the last entry still returns a document, now
    // without breaks, rather than no value.
    EXPECT_EQ(describeBreaks(*pruneBreaks(withBreaks(p, {{"X1", {0, 0, 1}}}))), "");
}

// The range runs from 1 to the number of children, with 1 as the upper end for a gate without
// children: k 3 over two children becomes 2, and k 5 over none becomes 1. A fractional k inside
// the range is not rounded, and a missing k is not filled in.
TEST(NormalizeVoteK, ClampsKIntoOneToTheChildCount) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"T vote3 X1 X2", "T vote2 X1 X2"},
        {"T vote0 X1 X2", "T vote1 X1 X2"},
        {"T vote-2 X1", "T vote1 X1"},
        {"T vote5", "T vote1"},                     // at least 1, even without children
        {"T vote3 X1 X2 +C1", "T vote3 X1 X2 +C1"}, // the condition counts
        {"T vote", "T vote"},                       // no k and no children: 1 is in range
        {"T vote X1", "T vote X1"},                 // no k stays no k
        {"T vote2.5 X1 X2 X3", "T vote2.5 X1 X2 X3"},
        {"T or X1", "T or X1"},
    };
    for (const auto& [before, after] : cases) {
        // Each row gives only the gate; the leaves and the condition event it may name are added
        // here, after it, so the gate is the first line of the description.
        const Project p = doc({before, "X1", "X2", "X3", "C1"});
        const std::optional<Project> normal = normalizeVoteK(p);
        // No value means the document was already in order, so the original stands in for the
        // comparison.
        EXPECT_EQ(describe(normal.value_or(p)).front(), after) << before;
        // A new document is returned exactly when the text changes. Converting one side to
        // std::string makes this compare characters instead of pointers.
        EXPECT_EQ(normal.has_value(), std::string(before) != after) << before;
    }
}

} // namespace
} // namespace zorvi::ui
