/*
 * Builds a random project in two passes: the first names the nodes and draws their parents, the
 * second turns ids and child lists into Json nodes. Indexes below gateCount are gates and the rest
 * are leaves. One generator supplies the random numbers in a fixed order, so adding or moving a
 * draw changes the document a seed gives.
 */
#include "ui/document/bench/generated_document.hpp"

#include <algorithm>
#include <string>
#include <vector>

namespace zorvi::ui::bench {
namespace {

class Lcg {
public:
    explicit Lcg(std::uint64_t seed)
        : state_(seed) {}
    // The unsigned product wraps modulo 2^64, which gives the same numbers everywhere. The shift
    // drops the low bits, which repeat soonest in such a generator. bound must not be zero.
    std::size_t below(std::size_t bound) {
        state_ = state_ * 6364136223846793005u + 1442695040888963407u;
        return static_cast<std::size_t>(state_ >> 33) % bound;
    }

private:
    std::uint64_t state_;
};

} // namespace

Project generateDocument(std::size_t nodeCount, std::size_t blocks, std::uint64_t seed) {
    // Ten nodes give three gates, T, M1 and M2, and leaves X1 to X7.
    const std::size_t gateCount = std::max<std::size_t>(1, nodeCount * 3 / 10);
    Lcg random(seed);
    std::vector<std::string> ids(nodeCount);
    std::vector<std::vector<std::string>> children(gateCount);
    for (std::size_t i = 0; i < nodeCount; ++i) {
        ids[i] = i == 0          ? "T"
                 : i < gateCount ? "M" + std::to_string(i)
                                 : "X" + std::to_string(i - gateCount + 1);
        if (i == 0) continue;
        // Parents come earlier, so the graph has no cycle.
        const std::size_t earlierGates = std::min(i, gateCount);
        const std::size_t parent = random.below(earlierGates);
        children[parent].push_back(ids[i]);
        if (random.below(5) == 0 && earlierGates > 1) {
            std::size_t second = random.below(earlierGates);
            // Stepping on by one, with wrap, avoids listing a child twice under one gate: with
            // three gates and parent 2, a second 2 becomes 0.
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
            object["children"] = children[i];
        } else {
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
        // Starts after the top and stops at the last gate: five blocks with three gates break only
        // M1 and M2.
        for (std::size_t i = 1; i <= blocks && i < gateCount; ++i)
            breaks.push_back({ids[i], {0, 0, static_cast<double>(i)}});
        project.breaks = std::move(breaks);
    }
    return project;
}

} // namespace zorvi::ui::bench
