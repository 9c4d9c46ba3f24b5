// The resolved links of a document derived from an earlier version's table
// must be those a table made afresh resolves, whatever happened in between:
// changed, erased, re-added and appended nodes, inputs that name no node and
// then do, a return to an older version, an unrelated document. Pruning
// through the kept table must remove what a plain walk from the top misses.

#include "tests/support/generated_documents.hpp"
#include "ui/editing/child_table.hpp"
#include "ui/editing/operations.hpp"
#include "ui/editing/reachability.hpp"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace zorvi::ui {
namespace {

// Each node's id and its inputs by id ("-" for an input that names no node).
std::vector<std::string> resolved(const ChildTable& table) {
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < table.size(); ++i) {
        std::string row = table.node(i).id() + ":";
        for (const std::uint32_t input : table.inputs(i))
            row += " " + (input == ChildTable::kNone ? std::string("-") : table.node(input).id());
        rows.push_back(std::move(row));
    }
    return rows;
}

Node leaf(const std::string& id) {
    return Node(Json{{"kind", "basic"}, {"id", id}, {"label", id}});
}

Node withInputs(const Node& gate, const std::vector<std::string>& ids) {
    return gate.with("children", Json(ids));
}

class RandomEdits {
public:
    explicit RandomEdits(unsigned seed)
        : rng_(seed) {}

    // A map a few edits away from `nodes`; names what it did.
    NodeMap edit(const NodeMap& nodes, std::string& name) {
        const std::vector<const Node*> order = inOrder(nodes);
        const Node& some = *order[below(order.size())];
        const Node& gate = someGate(order);
        std::vector<std::string> inputs = gate.children();
        switch (below(7)) {
        case 0: // a label: same links, a new value
            name = "relabel";
            return nodes.set(some.with("label", "改"));
        case 1: // drop an input
            name = "unlink";
            if (!inputs.empty())
                inputs.erase(inputs.begin() + static_cast<long>(below(inputs.size())));
            return nodes.set(withInputs(gate, inputs));
        case 2: // a new input: an existing node, or an id no node has yet
            name = "link";
            inputs.push_back(below(3) == 0 ? missingId() : some.id());
            return nodes.set(withInputs(gate, inputs));
        case 3: // a node goes; inputs naming it now name nothing
            name = "erase";
            return some.id() == order.front()->id() ? nodes : nodes.erase(some.id());
        case 4: // a node appears, maybe under an id an input already names
            name = "add";
            return nodes.set(leaf(missingId()));
        case 5: // erased and made again: it moves to the end
            name = "re-add";
            return some.id() == order.front()->id()
                       ? nodes
                       : nodes.erase(some.id()).set(NodePtr(nodes.get(some.id())));
        default: // reordered inputs
            name = "reorder";
            std::shuffle(inputs.begin(), inputs.end(), rng_);
            return nodes.set(withInputs(gate, inputs));
        }
    }

    std::size_t below(std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_);
    }

private:
    static std::vector<const Node*> inOrder(const NodeMap& nodes) {
        std::vector<const Node*> order;
        for (const Node& node : nodes) order.push_back(&node);
        return order;
    }
    const Node& someGate(const std::vector<const Node*>& order) {
        for (;;) {
            const Node* node = order[below(order.size())];
            if (node->isGate()) return *node;
        }
    }
    std::string missingId() { return "Q" + std::to_string(below(6)); }

    std::mt19937 rng_;
};

TEST(ChildTable, DerivedFromAnyEarlierTableResolvesLikeAFreshOne) {
    for (unsigned seed = 0; seed < 12; ++seed) {
        RandomEdits edits(seed);
        std::vector<NodeMap> versions{testing::generateDocument(1500, 0, seed).nodes};
        ChildTable table(versions.back());
        std::string trail;
        for (int step = 0; step < 60; ++step) {
            std::string name;
            NodeMap next = edits.edit(versions.back(), name);
            // Now and then a run of edits at once, a step back in history or
            // another document altogether.
            if (edits.below(8) == 0) {
                for (int more = 0; more < 40; ++more) next = edits.edit(next, name);
                name = "many";
            } else if (edits.below(8) == 0) {
                next = versions[edits.below(versions.size())];
                name = "back";
            } else if (edits.below(30) == 0) {
                next = testing::generateDocument(300, 0, seed + 100).nodes;
                name = "other";
            }
            trail += name + " ";
            versions.push_back(next);
            ChildTable derived(table, next);
            ASSERT_EQ(resolved(derived), resolved(ChildTable(next)))
                << "seed " << seed << ": " << trail;
            table = std::move(derived);
        }
    }
}

TEST(ChildTable, PruningThroughTheKeptTableRemovesWhatTheTopDoesNotReach) {
    const Project start = testing::generateDocument(2000, 0, 3);
    RandomEdits edits(3);
    Project project = start;
    for (int step = 0; step < 80; ++step) {
        std::string name;
        project.nodes = edits.edit(project.nodes, name);
        const Project pruned = pruneUnreachable(project);
        const NodeMarks reached = reachableFrom(project.nodes, project.topEventId).nodes;
        std::vector<std::string> expected;
        for (const Node& node : project.nodes)
            if (reached.marked(&node)) expected.push_back(node.id());
        std::vector<std::string> kept;
        for (const Node& node : pruned.nodes) kept.push_back(node.id());
        ASSERT_EQ(kept, expected) << "step " << step << " (" << name << ")";
        // Mostly go on from the pruned document, as the next edit would.
        if (edits.below(4) != 0) project = pruned;
    }
}

} // namespace
} // namespace zorvi::ui
