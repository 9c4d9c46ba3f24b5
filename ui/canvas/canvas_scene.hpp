#pragma once
// What the canvas draws, built once per layout change: per drawn occurrence
// where it is, what it is, its bounds for culling and its hit box, all in the
// coordinates of its layer (the main diagram, or one break block moved to
// its position when painted). Its shapes are made when it is painted
// (occurrenceShapes, then occurrenceTexts, occurrenceMarks, ... for one
// painted in full): a fitted large tree draws one occurrence per screen
// pixel, and a view at a readable zoom a few hundred. Qt-free.

#include "ui/canvas/view_transform.hpp"
#include "ui/drawing/label_fit.hpp"
#include "ui/drawing/node_figure.hpp"
#include "ui/drawing/shapes.hpp"
#include "ui/layout/layout_types.hpp"
#include "ui/layout/occurrence_index.hpp"
#include "ui/model/project.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvi::ui {

struct Bounds {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    bool intersects(const Bounds& other) const {
        return left <= other.right && other.left <= right && top <= other.bottom &&
               other.top <= bottom;
    }
    bool contains(Point p) const {
        return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
    }
    Bounds moved(double dx, double dy) const {
        return {left + dx, top + dy, right + dx, bottom + dy};
    }
    void include(const Bounds& other);
};

struct SceneNode {
    std::string nodeId; // its path is its layout instance's (occurrencePath)
    Point at{0, 0};     // centre, layer coordinates
    InstanceRole role = InstanceRole::Leaf;
    std::optional<NodeKind> kind;
    int shareCount = 1; // occurrences of the node (markers do not count)
    bool emptyGate = false;
    // The gate whose connector ends here (layer index); none for the layer's root.
    static constexpr std::size_t none = static_cast<std::size_t>(-1);
    std::size_t parent = none;
    Bounds bounds; // everything drawn for this occurrence, connectors included
    Bounds hitBox; // where the pointer picks it
};

// An occurrence's shapes, painted in three passes.
struct OccurrenceShapes {
    // Pass 1: the connector into this node and its own stem (fade in on entry).
    std::vector<draw::Shape> links;
    // Pass 2: the gate symbol, over its shadow (symbolShadow).
    std::optional<draw::Shape> symbol;
    // Pass 3: the shadow, the outline (plain or selected), then texts and marks.
    // Links, symbol, outline and texts are the node's figure (node_figure.hpp);
    // the shadow, the selected outline, the texts and the marks are made only
    // for an occurrence painted in full (occurrenceShadow, selectedOutline,
    // occurrenceTexts, occurrenceMarks).
    draw::Shape outline;
};

struct NodeRef {
    std::size_t layer = 0;
    std::size_t index = 0;
    friend bool operator==(const NodeRef&, const NodeRef&) = default;
};

struct SceneLayer {
    std::string blockId; // empty for the main diagram
    double n = 0;
    Point origin{0, 0};              // the block's document position; (0, 0) for the main diagram
    double width = 0;                // the layout's width
    double height = 0;               // the layout's height
    std::vector<SceneNode> nodes;    // in layout order
    LayoutInstances instances;       // the layout's, one per node: their paths
    std::vector<draw::Shape> header; // break blocks: the handle above the root
    Bounds headerBox;
    Bounds bounds;           // union of the nodes' and the header's bounds
    OccurrenceIndex paths;   // by pathHash of each occurrence's path
    OccurrenceIndex nodeIds; // by each occurrence's node id
    // A number no other layer has had, new whenever what a far view draws of
    // this layer changes (positions, outlines, connectors, gate symbols, its
    // header, its bounds); an edit of texts alone, or of another layer, keeps
    // it, so that a far picture of the layer stays valid.
    std::uint64_t farVersion = 0;
};

struct CanvasScene {
    // A new number for every scene built or updated, so that a picture of it
    // can be kept while it stays the same.
    std::uint64_t version = 0;
    std::vector<SceneLayer> layers; // main diagram, then the blocks by ascending n
    ContentRect content;            // what fitting shows, margins included
    // What the texts are made from.
    Project project;
    draw::CharWidth labelWidth;
};

// `labelWidth` measures the 12 px label font (draw::measuredLabelWidth).
CanvasScene buildCanvasScene(const Project& project, const BlockedLayout& layout,
                             const draw::CharWidth& labelWidth);

// After an edit that moves something: the scene of `project` laid out as
// `layout`, keeping from `previous` (a scene laid out as `previousLayout`,
// with the same `labelWidth`) every layer laid out the same whose nodes are
// the same values, and building the others. Equal to
// buildCanvasScene(project, layout, labelWidth), but for the kept layers'
// `farVersion`.
CanvasScene rebuildCanvasScene(CanvasScene previous, const BlockedLayout& previousLayout,
                               const Project& project, const BlockedLayout& layout,
                               const draw::CharWidth& labelWidth);

// After an edit that moves nothing (sameLayoutInputs(before, project)):
// `previous`, the scene of `before`, with the occurrences of every node that
// is a new value in `project` described again, and the connectors into their
// inputs measured again. Equal to buildCanvasScene(project, layout,
// labelWidth) for the layout both documents share, but for each layer's
// `farVersion`, which stays when the far form of every such occurrence in it
// stays.
CanvasScene updateCanvasScene(CanvasScene previous, const Project& before, const Project& project,
                              const draw::CharWidth& labelWidth);

// Whether a node is drawn in full at zoom `k`; below, its box is a few screen
// pixels and its outline alone stands in for it (no shadow, texts or marks).
bool showsNodeDetail(double k);
// Below that zoom, strokes scaled with the view fade to nothing: the shape
// with every stroke one screen pixel wide (stroke width 0, the painter's
// hairline) and solid, so a fitted large tree still shows its skeleton.
draw::Shape hairline(draw::Shape shape);
// Whether a node is then only a few screen pixels across: it is drawn as the
// one pixel at its centre, since outlines smaller than a pixel paint nothing.
bool drawnAsPixel(const SceneNode& node, double k);
// The full label of an occurrence's node, shown as its tool tip; empty for an
// id the document does not hold.
std::string occurrenceLabel(const CanvasScene& scene, NodeRef ref);
// An occurrence's connectors, gate symbol and outline, as a full build of
// the figures of its layer has them.
OccurrenceShapes occurrenceShapes(const CanvasScene& scene, NodeRef ref);
// An occurrence's texts (identifier, label lines, block number), as a full
// build of its figure has them.
std::vector<draw::Shape> occurrenceTexts(const CanvasScene& scene, NodeRef ref);
// The marks over an occurrence's texts: the empty-gate frame, the share badge.
std::vector<draw::Shape> occurrenceMarks(const SceneNode& node);
// The soft shadow under an occurrence's outline, and its outline when selected.
draw::Shape occurrenceShadow(const SceneNode& node);
// The shadow under a gate symbol.
draw::Shape symbolShadow(const draw::Shape& symbol);
draw::Shape selectedOutline(const SceneNode& node);
// What a far view draws of an occurrence, written out to compare.
std::string farForm(const CanvasScene& scene, NodeRef ref);

// ---- Queries (content coordinates; `origins` gives each layer's drawn origin) ----

const SceneNode& nodeAt(const CanvasScene& scene, NodeRef ref);
const std::vector<std::string>& occurrencePath(const CanvasScene& scene, NodeRef ref);
Point contentPosition(const CanvasScene& scene, NodeRef ref, const std::vector<Point>& origins);
std::vector<Point> documentOrigins(const CanvasScene& scene);
std::optional<NodeRef> findPath(const CanvasScene& scene, const std::vector<std::string>& path);
// Every occurrence with exactly this path (selection marks all of them): a
// break block's root shares its path with the transfer-out markers of the
// same path, so one path can name two occurrences.
std::vector<NodeRef> pathOccurrences(const CanvasScene& scene,
                                     const std::optional<std::vector<std::string>>& path);
// Every occurrence of a node, in flattenLayout order.
std::vector<NodeRef> nodeOccurrences(const CanvasScene& scene, std::string_view nodeId);
// The first occurrence in flattenLayout order that is not a transfer-out marker.
std::optional<NodeRef> firstOccurrence(const CanvasScene& scene, const std::string& nodeId);
// The topmost occurrence whose hit box holds the point.
std::optional<NodeRef> hitNode(const CanvasScene& scene, Point p,
                               const std::vector<Point>& origins);
// The break block whose header holds the point (layer index).
std::optional<std::size_t> hitHeader(const CanvasScene& scene, Point p,
                                     const std::vector<Point>& origins);

} // namespace zorvi::ui
