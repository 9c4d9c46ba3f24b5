// After an edit that moves nothing, the canvas keeps its layout and builds
// again only the occurrences of the nodes that changed; after one that moves
// something, it lays out again and keeps the layers that draw no changed
// node. Random edit sequences on generated documents (renames, probabilities,
// gate types, added children, links, unlinks, moves, breaks, a rename with an
// added child in one commit, undo and redo)
// check after every step that such a kept layout equals a fresh one and that
// the updated or rebuilt scene equals a full build.

#include "tests/support/generated_documents.hpp"
#include "ui/canvas/canvas_scene.hpp"
#include "ui/drawing/svg_writer.hpp"
#include "ui/editing/break_operations.hpp"
#include "ui/editing/doc_state.hpp"
#include "ui/editing/operations.hpp"
#include "ui/layout/layout_inputs.hpp"
#include "ui/layout/tree_layout.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace zorvi::ui {
namespace {

double oddWidth(char32_t c) {
    return c < 128 ? 7 : 12.5;
}

std::string joined(const std::vector<std::string>& path) {
    std::string text;
    for (const std::string& id : path) text += '/' + id;
    return text;
}

void put(std::ostream& out, const Bounds& b) {
    out << b.left << ',' << b.top << ',' << b.right << ',' << b.bottom << ' ';
}

void put(std::ostream& out, const std::vector<draw::Shape>& shapes) {
    std::string svg;
    for (const draw::Shape& shape : shapes) draw::appendSvg(svg, shape);
    out << svg << '\n';
}

// Everything the canvas reads from a scene, one line per occurrence, so that
// a failure shows the first occurrence that differs.
std::vector<std::string> describeScene(const CanvasScene& scene) {
    std::vector<std::string> lines;
    for (std::size_t l = 0; l < scene.layers.size(); ++l) {
        const SceneLayer& layer = scene.layers[l];
        std::ostringstream head;
        head << "layer " << layer.blockId << ' ' << layer.n << ' ' << layer.origin.x << ','
             << layer.origin.y << ' ' << layer.width << 'x' << layer.height << ' ';
        put(head, layer.bounds);
        put(head, layer.headerBox);
        put(head, layer.header);
        lines.push_back(head.str());
        for (std::size_t i = 0; i < layer.nodes.size(); ++i) {
            const SceneNode& node = layer.nodes[i];
            std::ostringstream out;
            out << joined(occurrencePath(scene, {l, i})) << ' ' << node.nodeId << ' ' << node.at.x
                << ',' << node.at.y << ' ' << static_cast<int>(node.role) << ' '
                << (node.kind ? static_cast<int>(*node.kind) : -1) << ' '
                << occurrenceLabel(scene, {l, i}) << " ×" << node.shareCount << ' '
                << node.emptyGate << ' ' << node.parent << ' ';
            put(out, node.bounds);
            put(out, node.hitBox);
            const OccurrenceShapes shapes = occurrenceShapes(scene, {l, i});
            put(out, shapes.links);
            if (shapes.symbol) put(out, {symbolShadow(*shapes.symbol), *shapes.symbol});
            put(out, {occurrenceShadow(node), shapes.outline, selectedOutline(node)});
            put(out, occurrenceTexts(scene, {l, i}));
            put(out, occurrenceMarks(node));
            lines.push_back(out.str());
        }
    }
    // Where each path and each node is found.
    auto refs = [](const std::vector<NodeRef>& list) {
        std::string text;
        for (const NodeRef ref : list)
            text += std::to_string(ref.layer) + ':' + std::to_string(ref.index) + ' ';
        return text;
    };
    for (std::size_t l = 0; l < scene.layers.size(); ++l)
        for (std::size_t i = 0; i < scene.layers[l].nodes.size(); ++i) {
            const std::vector<std::string>& path = occurrencePath(scene, {l, i});
            const std::string& nodeId = scene.layers[l].nodes[i].nodeId;
            lines.push_back("path " + joined(path) + " = " + refs(pathOccurrences(scene, path)));
            lines.push_back("node " + nodeId + " = " + refs(nodeOccurrences(scene, nodeId)));
        }
    std::ostringstream content;
    content << scene.content.x << ',' << scene.content.y << ' ' << scene.content.width << 'x'
            << scene.content.height;
    lines.push_back(content.str());
    return lines;
}

// What a far view draws of a layer: its bounds, its header and each
// occurrence's far form.
std::vector<std::string> describeFarForm(const CanvasScene& scene, std::size_t l) {
    const SceneLayer& layer = scene.layers[l];
    std::ostringstream head;
    put(head, layer.bounds);
    put(head, layer.header);
    std::vector<std::string> lines{head.str()};
    for (std::size_t i = 0; i < layer.nodes.size(); ++i) lines.push_back(farForm(scene, {l, i}));
    return lines;
}

// One random edit; none when the pick does not apply.
std::optional<DocState> randomStep(const DocState& state, std::mt19937& random) {
    const Project& project = state.project;
    std::vector<const Node*> nodes;
    std::vector<const Node*> gates;
    for (const Node& node : project.nodes) {
        nodes.push_back(&node);
        if (node.isGate()) gates.push_back(&node);
    }
    auto pick = [&](const std::vector<const Node*>& from) -> const Node& {
        return *from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    };
    const std::string labels[] = {"泵", "A much longer label that wraps onto a second line",
                                  "阀门失效导致冷却水供应中断", ""};
    const GateType types[] = {GateType::And, GateType::Or, GateType::Vote, GateType::Inhibit};
    const Node& node = pick(nodes);
    const Node& gate = pick(gates);
    const std::string id = node.id();
    const std::string gateId = gate.id();
    switch (std::uniform_int_distribution<int>(0, 12)(random)) {
    case 0:
    case 1:
    case 2:
        return commit(state, [&](const Project& p) {
            return rename(p, id, labels[std::uniform_int_distribution<int>(0, 3)(random)]);
        });
    case 3:
        return commit(state, [&](const Project& p) {
            return setProb(p, id, std::uniform_real_distribution<double>(0, 1)(random));
        });
    case 4:
        return commit(state, [&](const Project& p) {
            return setGateType(p, gateId, types[std::uniform_int_distribution<int>(0, 3)(random)]);
        });
    case 5:
        return commit(state,
                      [&](const Project& p) { return addChild(p, gateId, NodeKind::Basic); });
    case 6:
        return commit(state, [&](const Project& p) { return link(p, gateId, id); });
    case 7:
        if (gate.children().empty()) return std::nullopt;
        return commit(state, [&](const Project& p) {
            return unlinkChild(p, gateId, gate.children().front());
        });
    case 8: {
        if (gate.children().empty()) return std::nullopt;
        const std::string target = pick(gates).id();
        return commit(state, [&](const Project& p) {
            return moveChild(p, gateId, gate.children().back(), target);
        });
    }
    case 9:
        return commit(state,
                      [&](const Project& p) { return toggleBreak(p, gateId, state.displayMode); });
    case 10:
        return undo(state);
    case 11: // one commit that renames a node and moves others, as a batch of edits does
        return commit(state, [&](const Project& p) -> std::optional<Project> {
            const std::optional<Project> renamed = rename(p, id, labels[0]);
            return renamed ? addChild(*renamed, gateId, NodeKind::Basic) : std::nullopt;
        });
    default:
        return redo(state);
    }
}

void runSequence(Project start, DisplayMode mode, unsigned seed, int steps) {
    std::mt19937 random(seed);
    DocState state;
    state.project = std::move(start);
    state.displayMode = mode;
    BlockedLayout layout = layoutWithBlocks(state.project, mode);
    CanvasScene scene = buildCanvasScene(state.project, layout, oddWidth);
    int kept = 0;
    int farKept = 0;
    int layersKept = 0;
    for (int step = 0; step < steps; ++step) {
        const std::optional<DocState> next = randomStep(state, random);
        if (!next) continue;
        const Project& before = state.project;
        const Project& after = next->project;
        const BlockedLayout fresh = layoutWithBlocks(after, mode);
        std::map<std::uint64_t, std::vector<std::string>> farBefore; // by far version
        for (std::size_t l = 0; l < scene.layers.size(); ++l)
            farBefore[scene.layers[l].farVersion] = describeFarForm(scene, l);
        if (sameLayoutInputs(before, after)) {
            ++kept;
            ASSERT_EQ(layout, fresh) << "step " << step;
            ASSERT_EQ(layoutTree(before, DisplayMode::Full), layoutTree(after, DisplayMode::Full));
            scene = updateCanvasScene(std::move(scene), before, after, oddWidth);
        } else {
            // Diagrams that draw no changed node are taken from the layout before.
            ASSERT_EQ(relayoutWithBlocks(before, layout, after, mode), fresh) << "step " << step;
            // Layers built before keep their nodes' storage when they are kept.
            std::vector<const SceneNode*> storage;
            for (const SceneLayer& layer : scene.layers) storage.push_back(layer.nodes.data());
            scene = rebuildCanvasScene(std::move(scene), layout, after, fresh, oddWidth);
            layout = fresh;
            for (const SceneLayer& layer : scene.layers)
                if (!layer.nodes.empty() &&
                    std::find(storage.begin(), storage.end(), layer.nodes.data()) != storage.end())
                    ++layersKept;
        }
        // A far picture kept for a layer must show what a full build draws of it.
        const CanvasScene full = buildCanvasScene(after, fresh, oddWidth);
        for (std::size_t l = 0; l < scene.layers.size(); ++l) {
            const auto found = farBefore.find(scene.layers[l].farVersion);
            if (found == farBefore.end()) continue;
            ++farKept;
            ASSERT_EQ(describeFarForm(full, l), found->second)
                << "step " << step << ", layer " << l;
        }
        const std::vector<std::string> expected = describeScene(full);
        const std::vector<std::string> got = describeScene(scene);
        ASSERT_EQ(got.size(), expected.size()) << "step " << step;
        for (std::size_t i = 0; i < got.size(); ++i)
            ASSERT_EQ(got[i], expected[i]) << "step " << step << ", line " << i;
        state = *next;
    }
    // The sequence must have exercised the kept layout, not only full builds,
    // far pictures kept across edits, and layers kept across edits that move
    // something.
    EXPECT_GT(kept, steps / 8);
    EXPECT_GT(farKept, 0);
    EXPECT_GT(layersKept, 0);
}

TEST(IncrementalScene, RandomEditsOnAGeneratedDocumentEqualAFullBuild) {
    for (const unsigned seed : {1u, 2u})
        runSequence(testing::generateDocument(300, 3, seed), DisplayMode::Full, seed, 100);
}

TEST(IncrementalScene, RandomEditsInTransferModeEqualAFullBuild) {
    for (const unsigned seed : {4u, 5u})
        runSequence(testing::generateDocument(300, 3, seed), DisplayMode::Transfer, seed, 100);
}

TEST(IncrementalScene, EditsThatMoveSomethingChangeTheLayoutInputs) {
    const Project project = testing::generateDocument(200, 2);
    const Node* gate = nullptr;
    for (const Node& node : project.nodes)
        if (node.kind() == NodeKind::Intermediate && node.children().size() >= 2) gate = &node;
    ASSERT_NE(gate, nullptr);
    const std::string id = gate->id();
    const std::string child = gate->children().front();
    EXPECT_TRUE(sameLayoutInputs(project, *rename(project, id, "新名称")));
    EXPECT_TRUE(sameLayoutInputs(project, *setGateType(project, id, GateType::Inhibit)));
    EXPECT_FALSE(sameLayoutInputs(project, *addChild(project, id, NodeKind::Basic)));
    EXPECT_FALSE(sameLayoutInputs(project, *unlinkChild(project, id, child)));
    EXPECT_FALSE(sameLayoutInputs(project, *addCondition(project, id)));
    EXPECT_FALSE(sameLayoutInputs(project, *toggleBreak(project, id, DisplayMode::Full)));
}

} // namespace
} // namespace zorvi::ui
