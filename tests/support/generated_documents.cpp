/*
 * Builds synthetic fault trees whose shape follows from arithmetic and, for two of them, from a
 * seeded generator. The two level-by-level builders start at the leaves and group them under
 * gates, the gates of one pass becoming the inputs of the next, until the remainder hangs under
 * the top event. The others fill a vector of nodes and turn it into the map in one go. Identifiers
 * come from running counters or indices, and children refer to nodes by those identifiers alone.
 * Changing the number or order of random draws changes each document built from them.
 */
#include "tests/support/generated_documents.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace zorvi::ui::testing {
namespace {

// Deterministic pseudo-random numbers, the same on every machine.
class Lcg {
public:
    explicit Lcg(std::uint64_t seed)
        : state_(seed) {}
    // Advances the state and returns a number from 0 to bound - 1; bound must not be 0. The 64-bit
    // arithmetic wraps by definition, which keeps the sequence equal across platforms. The shift
    // keeps the upper 31 bits, because the low bits of such a generator repeat after short
    // periods.
    std::size_t below(std::size_t bound) {
        state_ = state_ * 6364136223846793005u + 1442695040888963407u;
        return static_cast<std::size_t>(state_ >> 33) % bound;
    }

private:
    std::uint64_t state_;
};

Node gateNode(const std::string& id, const char* kind, const std::vector<std::string>& children) {
    return Node(Json{{"kind", kind},
                     {"id", id},
                     {"label", "门 " + id},
                     {"gate", {{"type", "or"}}},
                     {"children", children}});
}

// Same shape as gateNode, an or gate with the children in the given order, but with a label long
// enough to matter to the drawing.
Node longLabelGate(const std::string& id, const char* kind,
                   const std::vector<std::string>& children) {
    return Node(Json{{"kind", kind},
                     {"id", id},
                     {"label", "阀门 " + id + " 失效导致压力异常升高"},
                     {"gate", {{"type", "or"}}},
                     {"children", children}});
}

} // namespace

Project sharedLevelsDocument(std::size_t blocks) {
    // Grouping by four, rounded up, gives 3751, 938, 235, 59 and 15 gates; with T that is 4999,
    // and 15001 leaves make 20000. Another leaf count changes these sums.
    constexpr std::size_t leafCount = 15001; // with the gates, 20 000 nodes
    Project project;
    std::vector<std::string> below;
    for (std::size_t i = 1; i <= leafCount; ++i) {
        below.push_back("X" + std::to_string(i));
        project.nodes = project.nodes.set(
            Node(Json{{"kind", "basic"}, {"id", below.back()}, {"label", "事件"}, {"prob", 1e-3}}));
    }
    Lcg random(42);
    std::size_t gateNumber = 0;
    std::vector<std::string> level2;
    // Level 5 is the lowest, directly over the leaves, so M numbers rise towards the top: M1 to
    // M3751 are level 5, M4925 to M4983 level 2.
    for (int level = 5; level >= 1; --level) {
        std::vector<std::string> gates;
        for (std::size_t first = 0; first < below.size(); first += 4) {
            std::vector<std::string> children;
            // The last group may be short: gate M3751 has only X15001 of its own.
            for (std::size_t k = first; k < below.size() && k < first + 4; ++k)
                children.push_back(below[k]);
            children.push_back(below[random.below(below.size())]);
            gates.push_back("M" + std::to_string(++gateNumber));
            project.nodes = project.nodes.set(gateNode(gates.back(), "intermediate", children));
        }
        // Copied before the move below empties gates; the breaks need these identifiers after the
        // loop.
        if (level == 2) level2 = gates;
        below = std::move(gates);
    }
    project.topEventId = "T";
    project.nodes = project.nodes.set(gateNode("T", "top", below));
    if (blocks > 0) {
        Breaks breaks;
        // Stops at the 59 gates of level 2 however many blocks are asked for. Block numbers run
        // downwards, so 3 blocks are numbered 3, 2, 1 in list order.
        for (std::size_t i = 0; i < blocks && i < level2.size(); ++i)
            breaks.push_back({level2[i], {0, 0, static_cast<double>(blocks - i)}});
        project.breaks = breaks;
    }
    return project;
}

Project generateDocument(std::size_t nodeCount, std::size_t blocks, std::uint64_t seed) {
    // Multiplying first keeps the fraction until the division: 10 nodes give 3 gates (T, M1, M2)
    // and leaves X1 to X7. At least one gate is kept so that T can hold the leaves of a tiny
    // document.
    const std::size_t gateCount = std::max<std::size_t>(1, nodeCount * 3 / 10);
    Lcg random(seed);
    std::vector<std::string> ids(nodeCount);
    std::vector<std::vector<std::string>> children(gateCount);
    for (std::size_t i = 0; i < nodeCount; ++i) {
        ids[i] = i == 0          ? "T"
                 : i < gateCount ? "M" + std::to_string(i)
                                 : "X" + std::to_string(i - gateCount + 1);
        // The top event has no parent, and with no earlier gate the draw below would have a bound
        // of 0.
        if (i == 0) continue;
        // Parents come earlier, so the graph has no cycle.
        const std::size_t earlierGates = std::min(i, gateCount);
        const std::size_t parent = random.below(earlierGates);
        children[parent].push_back(ids[i]);
        // The draw stands first in the condition so that it is consumed for every node, even when
        // only T is available as a parent. Swapping the two tests would shift all later draws and
        // give another document for the same seed.
        if (random.below(5) == 0 && earlierGates > 1) {
            std::size_t second = random.below(earlierGates);
            // Moves on to the next gate, wrapping round, so that no gate lists the same child
            // twice: with 3 earlier gates and parent 2, a second draw of 2 becomes 0. This needs
            // at least two gates, hence the test above.
            if (second == parent) second = (second + 1) % earlierGates;
            children[second].push_back(ids[i]);
        }
    }
    std::vector<NodePtr> nodes;
    nodes.reserve(nodeCount);
    for (std::size_t i = 0; i < nodeCount; ++i) {
        Json object{{"kind", i == 0          ? "top"
                             : i < gateCount ? "intermediate"
                                             : "basic"},
                    {"id", ids[i]},
                    {"label", "事件 " + ids[i]}};
        if (i < gateCount) {
            object["gate"] = Json{{"type", i % 3 == 0 ? "and" : "or"}};
            // May be an empty list, when no later node drew this gate as its parent.
            object["children"] = children[i];
        } else {
            // Cycles through 0.001 to 0.097 by node index, not leaf number: among 10 nodes X1 has
            // index 3 and gets 0.004.
            object["prob"] = 1e-3 * static_cast<double>(1 + i % 97);
        }
        nodes.push_back(std::make_shared<const Node>(std::move(object)));
    }
    Project project;
    project.meta = Json{{"name", "benchmark"}};
    project.topEventId = "T";
    project.nodes = NodeMap::fromNodes(nodes);
    project.layout = std::make_shared<const Json>(Json::object());
    if (blocks > 0) {
        Breaks breaks;
        // Starts at 1 to leave out T and ends with the last gate: 10 nodes and 5 blocks give
        // breaks for M1 and M2 only.
        for (std::size_t i = 1; i <= blocks && i < gateCount; ++i)
            breaks.push_back({ids[i], {0, 0, static_cast<double>(i)}});
        project.breaks = std::move(breaks);
    }
    return project;
}

Project layeredDocument() {
    const char* types[] = {"or", "and", "vote", "inhibit"};
    std::vector<NodePtr> nodes;
    std::size_t leaf = 0;
    std::size_t gate = 0;
    std::vector<std::string> level{"G0"};
    std::vector<std::vector<std::string>> levels{level};
    for (int depth = 1; depth <= 5; ++depth) {
        std::vector<std::string> next;
        // Numbers run breadth first: G1 to G4 at depth 1, G5 to G20 at depth 2.
        for (std::size_t i = 0; i < level.size() * 4; ++i)
            next.push_back("G" + std::to_string(++gate));
        levels.push_back(next);
        level = next;
    }
    for (std::size_t d = 0; d < levels.size(); ++d) {
        for (std::size_t i = 0; i < levels[d].size(); ++i) {
            std::vector<std::string> children;
            if (d + 1 < levels.size()) {
                // Gate i owns entries 4i to 4i + 3 of the next level, so G2 (depth 1, i = 1) gets
                // G9 to G12. Nothing is shared, which keeps instances equal to nodes.
                for (std::size_t k = 0; k < 4; ++k) children.push_back(levels[d + 1][i * 4 + k]);
            } else {
                // Alternating 5 and 4 leaves over the 1024 lowest gates gives 512 * 9 = 4608
                // leaves. The instance count in the header depends on this.
                for (std::size_t k = 0; k < (i % 2 == 0 ? 5u : 4u); ++k) {
                    children.push_back("X" + std::to_string(++leaf));
                }
            }
            nodes.push_back(std::make_shared<const Node>(
                Json{{"kind", d == 0 ? "top" : "intermediate"},
                     {"id", levels[d][i]},
                     {"label", "子系统 " + levels[d][i] + " 失效 & 报警"},
                     {"gate", {{"type", types[i % 4]}, {"k", 2}}},
                     {"children", children}}));
        }
    }
    for (std::size_t i = 1; i <= leaf; ++i)
        nodes.push_back(
            std::make_shared<const Node>(Json{{"kind", "basic"},
                                              {"id", "X" + std::to_string(i)},
                                              {"label", "阀门 <" + std::to_string(i) + ">"},
                                              {"prob", 1e-3}}));
    Project project;
    project.topEventId = "G0";
    project.nodes = NodeMap::fromNodes(nodes);
    return project;
}

Project deepDocument() {
    std::vector<NodePtr> nodes;
    std::vector<std::string> heads;
    for (int chain = 0; chain < 16; ++chain) {
        for (int depth = 0; depth < 14; ++depth) {
            // A hundred numbers per chain keep identifiers distinct while chains stay shorter than
            // 100 gates: chain 2 runs from M200 to M213.
            const std::string id = "M" + std::to_string(chain * 100 + depth);
            const std::string leaf = "X" + std::to_string(chain * 100 + depth);
            std::vector<std::string> children{leaf};
            // The last gate of a chain has its leaf alone.
            if (depth + 1 < 14) children.push_back("M" + std::to_string(chain * 100 + depth + 1));
            if (depth == 0) heads.push_back(id);
            nodes.push_back(std::make_shared<const Node>(
                Json{{"kind", "intermediate"},
                     {"id", id},
                     {"label", "第 " + std::to_string(depth) + " 级保护失效"},
                     {"gate", {{"type", depth % 2 == 0 ? "or" : "and"}}},
                     {"children", children}}));
            nodes.push_back(std::make_shared<const Node>(
                Json{{"kind", "basic"}, {"id", leaf}, {"label", "传感器 " + leaf + " 失效"}}));
        }
    }
    nodes.push_back(std::make_shared<const Node>(Json{{"kind", "top"},
                                                      {"id", "T"},
                                                      {"label", "系统失效"},
                                                      {"gate", {{"type", "or"}}},
                                                      {"children", heads}}));
    Project project;
    project.topEventId = "T";
    project.nodes = NodeMap::fromNodes(nodes);
    return project;
}

Project overBudgetDocument() {
    Project project;
    std::vector<std::string> below;
    for (int i = 1; i <= 4300; ++i) {
        below.push_back("X" + std::to_string(i));
        project.nodes = project.nodes.set(Node(Json{
            {"kind", "basic"}, {"id", below.back()}, {"label", "传感器故障"}, {"prob", 1e-3}}));
    }
    int number = 0;
    // Here level 0 is the lowest. The passes make 860, 172, 35 and 7 gates, so with T and the
    // leaves there are 5375 nodes.
    for (int level = 0; level < 4; ++level) {
        std::vector<std::string> gates;
        for (std::size_t first = 0; first < below.size(); first += 5) {
            std::vector<std::string> children(
                below.begin() + static_cast<long>(first),
                below.begin() + static_cast<long>(std::min(first + 5, below.size())));
            // Borrows the first leaf of the next group: M1 gets X1 to X5 and X6, which M2 lists
            // too. All 860 gates but the last do so, adding 859 occurrences to 5375 for 6234 in
            // total, above the 6000 budget.
            if (level == 0 && first + 5 < below.size()) children.push_back(below[first + 5]);
            gates.push_back("M" + std::to_string(++number));
            project.nodes =
                project.nodes.set(longLabelGate(gates.back(), "intermediate", children));
        }
        below = std::move(gates);
    }
    project.topEventId = "T";
    project.nodes = project.nodes.set(longLabelGate("T", "top", below));
    return project;
}

} // namespace zorvi::ui::testing
