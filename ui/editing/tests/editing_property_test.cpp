// Random editing sessions on random documents: after every commit the
// document must still be one that the file check accepts and that undo and
// redo reproduce exactly.

#include "ui/editing/break_operations.hpp"
#include "ui/editing/doc_state.hpp"
#include "ui/editing/operations.hpp"
#include "ui/layout/arrange_blocks.hpp"
#include "ui/model/project_file.hpp"

#include <gtest/gtest.h>
#include <random>
#include <set>
#include <unordered_map>

namespace zorvi::ui {
namespace {

using Path = std::vector<std::string>;

// Empty when the document keeps the invariants the editing operations
// promise. Vote gates are in range only after a commit: undo may return to
// a document as it was opened.
std::string brokenInvariant(const Project& p, bool committed) {
    if (!p.topEventId.empty() && !p.nodes.contains(p.topEventId)) return "top names no node";
    // Counts incoming links by listing, not by parent: a gate that lists X1 twice adds two. The
    // removal below takes them off one listing at a time, so both passes must count alike.
    std::unordered_map<std::string, int> parents;
    for (const Node& node : p.nodes) {
        // The node may already have been counted as a child of an earlier one, so the entry is
        // made only if absent; assigning 0 would lose that count. Nodes without a parent need the
        // entry to be found at all.
        parents.try_emplace(node.id(), 0);
        if (!node.isGate()) continue;
        for (const std::string& child : node.children()) {
            if (!p.nodes.contains(child)) return node.id() + " lists missing " + child;
            ++parents[child];
        }
        const Json& gate = node.gate();
        if (committed && gate.value("type", "") == "vote" && gate.contains("k")) {
            const double k = gate["k"].get<double>();
            const double n = static_cast<double>(node.children().size());
            // A gate with n inputs allows k from 1 to n, and one without inputs still allows 1: n
            // = 3 gives 1 to 3, n = 0 gives just 1. A vote gate without k is passed over.
            if (k < 1 || k > std::max(1.0, n)) return node.id() + " has k out of range";
        }
    }
    // Kahn: every node must be removable once nothing points at it.
    std::vector<std::string> ready;
    for (const auto& [id, count] : parents)
        if (count == 0) ready.push_back(id);
    std::size_t visited = 0;
    // With T listing M1 and M2, and both listing X1, X1 starts at 2 and becomes ready at the
    // second decrement, so it is visited once. The lookup cannot fail, as each listed child was
    // checked above.
    while (!ready.empty()) {
        const Node* node = p.nodes.find(ready.back());
        ready.pop_back();
        ++visited;
        for (const std::string& child : node->children())
            if (--parents[child] == 0) ready.push_back(child);
    }
    // Nodes on a cycle keep at least one incoming link and never become ready, nor does anything
    // below them, so the visit count falls short of the document's size.
    return visited == p.nodes.size() ? "" : "cycle";
}

// Draws documents and edits from one generator, so a seed fixes the whole session and the seed in
// a failure message is enough to replay it with the same build. Adding or dropping a single draw
// shifts the later ones and turns the same seed into a different session.
class RandomSession {
public:
    explicit RandomSession(unsigned seed)
        : rng_(seed) {}

    // A document as a file would hold it: shared nodes, conditions (some
    // stale), vote gates with any k, unreachable nodes, unknown keys, breaks
    // for any node.
    Project document() {
        std::vector<std::string> gates = {"T"};
        for (int i = 1, n = below(6); i <= n; ++i) gates.push_back("M" + std::to_string(i));
        std::vector<std::string> leaves;
        const std::pair<const char*, int> leafCounts[] = {{"X", 6}, {"D", 2}, {"C", 3}};
        for (const auto& [prefix, most] : leafCounts)
            for (int i = 1, n = below(most + 1); i <= n; ++i)
                leaves.push_back(prefix + std::to_string(i));

        Json nodes = Json::object();
        for (std::size_t g = 0; g < gates.size(); ++g) {
            // Children only among later gates and leaves: no cycle.
            std::vector<std::string> options(gates.begin() + static_cast<long>(g) + 1, gates.end());
            options.insert(options.end(), leaves.begin(), leaves.end());
            Json node = {{"kind", g == 0 ? "top" : "intermediate"},
                         {"id", gates[g]},
                         {"label", "门" + gates[g]},
                         {"gate", randomGate()}};
            node["children"] = Json::array();
            // `pick` needs at least one option, and the last gate has none when no leaves were
            // drawn. Picks may repeat, so a gate can list the same child twice.
            for (int c = below(5); c > 0 && !options.empty(); --c)
                node["children"].push_back(pick(options));
            if (!node["children"].empty() && chance(0.3))
                node["condition"] = node["children"].back();
            else if (chance(0.1))
                node["condition"] = pick(gates); // names no child
            if (chance(0.1)) node["note"] = {{"by", "测试"}};
            nodes[gates[g]] = node;
        }
        for (const std::string& id : leaves) {
            const char* kind = id[0] == 'X'   ? "basic"
                               : id[0] == 'D' ? "undeveloped"
                                              : "conditional";
            Json node = {{"kind", kind}, {"id", id}, {"label", "事件" + id}};
            if (chance(0.5)) node["prob"] = probability();
            if (chance(0.1)) node["prob"] = nullptr;
            if (chance(0.2)) node["probSource"] = chance(0.5) ? Json("手册") : Json{{"ref", 3}};
            nodes[id] = node;
        }
        Json file = {{"schemaVersion", 1},
                     {"meta", {{"name", "随机"}, {"createdAt", "2024-01-01T00:00:00.000Z"}}},
                     {"tree", {{"topEventId", "T"}, {"nodes", nodes}}},
                     {"layout", {{"T", {{"x", 1.5}, {"y", 2}}}}}};
        // Half the files have no `breaks` at all. M99 names no node, as gates end at M5, and two
        // entries may draw the same number from 1 to 3.
        if (chance(0.5)) {
            file["breaks"] = Json::object();
            std::vector<std::string> ids = gates;
            ids.insert(ids.end(), leaves.begin(), leaves.end());
            ids.push_back("M99");
            for (int b = below(3); b > 0; --b)
                file["breaks"][pick(ids)] = {{"x", below(500)}, {"y", 0}, {"n", 1 + below(3)}};
        }
        // Going through the reader gives the session what opening a file would give, not a
        // hand-made `Project`. A rejected file is a mistake in this generator, so it throws with
        // the reader's message.
        ProjectResult parsed = parseProject(file.dump());
        if (auto* message = std::get_if<std::string>(&parsed))
            throw std::logic_error("generated an invalid file: " + *message);
        return std::get<Project>(std::move(parsed));
    }

    // One random step: a committed operation, an undo, a redo or a new
    // selection. Returns its name.
    std::string step(DocState& state) {
        // Refers into `state`, which `apply` overwrites after a commit. The operations therefore
        // hold copies of the ids drawn from `p` and read the document from their own parameter.
        const Project& p = state.project;
        // Cases 0 to 14 are edits, 15 and 16 walk the history, and 17 falls to the default. The
        // names given to the edits must match `everyKind` in the test below.
        switch (below(18)) {
        case 0: {
            const auto kind = static_cast<NodeKind>(below(5));
            return apply(state, "addChild", [parent = someGate(p), kind](const Project& q) {
                return addChild(q, parent, kind);
            });
        }
        case 1:
            return apply(state, "deleteNode", actions::deleteNode(someId(p)));
        case 2:
            return apply(state, "rename",
                         [id = someId(p), label = pick({"", "a", " 名 "})](const Project& q) {
                             return rename(q, id, label);
                         });
        case 3: {
            std::optional<double> prob;
            if (chance(0.8)) prob = probability().get<double>();
            std::optional<Json> source;
            if (chance(0.2)) source = Json("估计");
            return apply(state, "setProb", [id = someId(p), prob, source](const Project& q) {
                return setProb(q, id, prob, source);
            });
        }
        case 4:
            return apply(state, "setGateType",
                         [id = someGate(p), gate = randomGate()](const Project& q) {
                             const auto k = gate.find("k");
                             return setGateType(
                                 q, id, gateTypeFromString(gate["type"].get<std::string>()),
                                 k == gate.end() ? std::nullopt : std::optional(k->get<double>()));
                         });
        case 5:
            return apply(state, "addCondition",
                         [id = someGate(p)](const Project& q) { return addCondition(q, id); });
        case 6:
            return apply(state, "removeCondition",
                         [id = someGate(p)](const Project& q) { return removeCondition(q, id); });
        case 7:
            return linkAndCheckCandidates(state);
        case 8: {
            // The walk may stop at the top event, and such a path has no parent link, so no
            // operation comes back. Nothing is committed then, and the returned name only feeds
            // the trail.
            const std::optional<Operation> op = actions::moveAt(instancePath(p), someGate(p));
            return op ? apply(state, "moveAt", *op) : "moveAt (short path)";
        }
        case 9: {
            const std::optional<Operation> op = actions::unlinkAt(instancePath(p));
            return op ? apply(state, "unlinkAt", *op) : "unlinkAt (short path)";
        }
        case 10:
            return apply(state, "deleteEverywhere", actions::deleteEverywhere(someId(p)));
        case 11: {
            const DisplayMode mode = chance(0.5) ? DisplayMode::Full : DisplayMode::Transfer;
            return apply(state, "toggleBreak", [id = someGate(p), mode](const Project& q) {
                return toggleBreak(q, id, mode);
            });
        }
        case 12: {
            // Runs from -200.5 to 598.5, so negative and fractional coordinates have to survive
            // the file round trip in the test.
            const double x = below(800) - 200.5;
            const double y = below(400);
            return apply(state, "moveBreak", [id = someBreak(p), x, y](const Project& q) {
                return moveBreak(q, id, x, y);
            });
        }
        case 13:
            return apply(state, "arrangeBreaks",
                         [](const Project& q) { return arrangeBreaks(q, arrangeBlocks(q)); });
        case 14:
            return apply(state, "applyAgentProject", actions::applyAgentProject(document()));
        case 15:
            if (auto back = undo(state)) state = *back;
            return "undo";
        case 16:
            if (auto forward = redo(state)) state = *forward;
            return "redo";
        default:
            state.selectedPath = chance(0.2) ? std::nullopt : std::optional(instancePath(p));
            return "selectPath";
        }
    }

private:
    // Gives 0 to n - 1 and needs n to be at least 1, so `pick` must not be handed an empty list.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }
    template <typename T> T pick(const std::vector<T>& options) {
        return options[static_cast<std::size_t>(below(static_cast<int>(options.size())))];
    }
    std::string pick(std::initializer_list<const char*> options) {
        return *(options.begin() + below(static_cast<int>(options.size())));
    }

    Json probability() {
        // Half the draws are the ends of the range, one written as an integer and one as a
        // floating-point number; random reals alone would hardly ever hit them.
        switch (below(4)) {
        case 0:
            return 0;
        case 1:
            return 1.0;
        default:
            return std::uniform_real_distribution<double>(0, 1)(rng_);
        }
    }

    Json randomGate() {
        // `vote` is listed twice to come up in two of five draws. Its k is 0 to 4, or absent, so
        // it may lie outside the input count until a commit clamps it.
        Json gate = {{"type", pick({"and", "or", "vote", "vote", "inhibit"})}};
        if (gate["type"] == "vote" && chance(0.8)) gate["k"] = below(5);
        return gate;
    }

    // Mostly a node of the document, sometimes none.
    std::string someId(const Project& p) {
        // The empty check comes first since `below(0)` has no valid range. The generator gives no
        // node the id Q9, so it serves as the missing one.
        if (p.nodes.empty() || chance(0.05)) return "Q9";
        auto it = p.nodes.begin();
        std::advance(it, below(static_cast<int>(p.nodes.size())));
        return it->id();
    }

    // Mostly a gate node, to give edits under a parent a chance.
    std::string someGate(const Project& p) {
        std::vector<std::string> gates;
        for (const Node& node : p.nodes)
            if (node.isGate()) gates.push_back(node.id());
        return gates.empty() || chance(0.1) ? someId(p) : pick(gates);
    }

    // Mostly an event that has a break block.
    std::string someBreak(const Project& p) {
        if (!p.breaks || p.breaks->empty() || chance(0.1)) return someId(p);
        return (*p.breaks)[static_cast<std::size_t>(below(static_cast<int>(p.breaks->size())))]
            .first;
    }

    // A random walk down from the top event.
    Path instancePath(const Project& p) {
        Path path = {p.topEventId};
        // Goes on with probability 0.75 at each level and ends early at a node without children,
        // where `pick` would have nothing to choose. The path holds at least the top id.
        for (const Node* node = p.nodes.find(p.topEventId);
             node != nullptr && !node->children().empty() && chance(0.75);) {
            path.push_back(pick(node->children()));
            node = p.nodes.find(path.back());
        }
        return path;
    }

    std::string apply(DocState& state, const char* name, const Operation& op) {
        if (auto next = commit(state, op)) {
            state = std::move(*next);
            return name;
        }
        return std::string(name) + " (unchanged)";
    }

    // `link` refuses exactly what the link picker marks invalid.
    std::string linkAndCheckCandidates(DocState& state) {
        const Project& p = state.project;
        const std::string parent = someGate(p);
        const std::string child = someId(p);
        bool offered = false;
        for (const LinkCandidate& row : linkCandidates(p, parent))
            offered = offered || (row.id == child && row.valid);
        // The candidates are asked for with whatever id was drawn, so an offer counts only if the
        // parent really is a gate; a drawn Q9 gives a null node here.
        offered = offered && isGate(p.nodes.find(parent));
        // A non-fatal check, as the fatal kind needs a function returning void. `link` is run here
        // on its own and again through `commit`, so the edit itself still takes part in the
        // session.
        EXPECT_EQ(link(p, parent, child).has_value(), offered) << parent << " <- " << child;
        return apply(state, "link",
                     [parent, child](const Project& q) { return link(q, parent, child); });
    }

    std::mt19937 rng_;
};

TEST(EditingProperty, RandomSessionsKeepEveryDocumentSoundAndReversible) {
    constexpr unsigned kSessions = 1500;
    constexpr int kSteps = 40;
    std::set<std::string> committedKinds;
    for (unsigned seed = 0; seed < kSessions; ++seed) {
        RandomSession session(seed);
        DocState state{.project = session.document()};
        std::string trail;
        for (int i = 0; i < kSteps; ++i) {
            const std::size_t pastBefore = state.past.size();
            const Project before = state.project;
            const std::string name = session.step(state);
            trail += name + "; ";
            const std::string where = "seed " + std::to_string(seed) + ": " + trail;
            const Project& p = state.project;

            // A redo also lengthens `past`, so length alone would take it for a commit. It may
            // also bring back a document that no commit has just clamped, hence the test by name.
            const bool committed = state.past.size() > pastBefore && name != "redo";
            ASSERT_EQ(brokenInvariant(p, committed), "") << where;
            ASSERT_EQ(validPathOrNull(p, state.selectedPath), state.selectedPath) << where;
            if (!committed) continue;

            committedKinds.insert(name);
            ASSERT_TRUE(state.dirty) << where;
            ASSERT_EQ(state.past.top(), before) << where;
            // Works on the side: `state` is not assigned, so the session goes on from the
            // committed document after the check.
            const std::optional<DocState> undone = undo(state);
            ASSERT_TRUE(undone.has_value()) << where;
            ASSERT_EQ(undone->project, before) << where;
            ASSERT_EQ(redo(*undone)->project, p) << where;

            const ProjectResult reread = parseProject(projectToJson(p));
            // The message is built only when the assertion fails, which is also when `reread`
            // holds a string; on success that `std::get` would throw.
            ASSERT_TRUE(std::holds_alternative<Project>(reread))
                << where << std::get<std::string>(reread);
            ASSERT_EQ(std::get<Project>(reread), p) << where << "\n" << projectToJson(p);
        }
    }
    // Every kind of edit must have been exercised, not only refused.
    const std::set<std::string> everyKind = {"addChild",
                                             "addCondition",
                                             "applyAgentProject",
                                             "arrangeBreaks",
                                             "deleteEverywhere",
                                             "deleteNode",
                                             "link",
                                             "moveAt",
                                             "moveBreak",
                                             "removeCondition",
                                             "rename",
                                             "setGateType",
                                             "setProb",
                                             "toggleBreak",
                                             "unlinkAt"};
    // Equality works both ways: an edit that never once committed in 1500 * 40 = 60000 steps is
    // missing on the left, and a name that `step` uses but this list lacks is one too many.
    EXPECT_EQ(committedKinds, everyKind);
}

} // namespace
} // namespace zorvi::ui
