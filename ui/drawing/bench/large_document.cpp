/*
 * Builds two fixed documents without randomness, so repeated runs draw the same thing.
 * largeDocument makes a full tree with four gates under each gate above the bottom level, and
 * deepDocument makes parallel chains under one top event. Both name children by id and hand the
 * finished node list to NodeMap::fromNodes at the end, so a parent can be pushed before its
 * children exist.
 */
#include "large_document.hpp"

#include <string>
#include <vector>

namespace zorvi::ui::bench {

Project largeDocument() {
    const char* types[] = {"or", "and", "vote", "inhibit"};
    std::vector<NodePtr> nodes;
    std::size_t leaf = 0;
    std::size_t gate = 0;
    // The levels come to hold 1, 4, 16, 64, 256 and 1024 gates, 1365 together.
    // largeDocumentInstances depends on these counts and on the leaf rule below, so it has to
    // change with them.
    std::vector<std::string> level{"G0"};
    std::vector<std::vector<std::string>> levels{level};
    for (int depth = 1; depth <= 5; ++depth) {
        std::vector<std::string> next;
        for (std::size_t i = 0; i < level.size() * 4; ++i)
            next.push_back("G" + std::to_string(++gate));
        levels.push_back(next);
        level = next;
    }
    for (std::size_t d = 0; d < levels.size(); ++d) {
        for (std::size_t i = 0; i < levels[d].size(); ++i) {
            std::vector<std::string> children;
            if (d + 1 < levels.size()) {
                // Gate i owns four consecutive ids from index i * 4 of the next level: G4, at
                // index 3 in its level, gets G17 to G20.
                for (std::size_t k = 0; k < 4; ++k) children.push_back(levels[d + 1][i * 4 + k]);
            } else {
                // The 1024 bottom gates take five and four leaves in turn: 512 * 5 + 512 * 4 =
                // 4608.
                for (std::size_t k = 0; k < (i % 2 == 0 ? 5u : 4u); ++k) {
                    children.push_back("X" + std::to_string(++leaf));
                }
            }
            // The & here and the < in the leaf labels must be escaped in XML text such as SVG.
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
            // A hundred ids per chain keep the chains apart while depth stays below 100: chain 3
            // at depth 7 is M307 with leaf X307.
            const std::string id = "M" + std::to_string(chain * 100 + depth);
            const std::string leaf = "X" + std::to_string(chain * 100 + depth);
            std::vector<std::string> children{leaf};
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
    // Comes after the loops because heads is complete only then, running from M0 and M100 to
    // M1500.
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

} // namespace zorvi::ui::bench
