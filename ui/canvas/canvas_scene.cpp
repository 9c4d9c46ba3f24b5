/*
 * Builds the scene that the canvas paints and answers questions about it, such as what lies under
 * a point. Layer 0 is the main diagram and each block follows as its own layer, in coordinates
 * without its origin. assembleScene serves both a first build and a rebuild: missing layers are
 * made in parallel, then measured, headed and share-counted on the calling thread.
 * updateCanvasScene refreshes a scene whose layout still holds. Occurrence shapes are not stored
 * but made on demand from the scene's document and instances. Version numbers tell the painter
 * which of its held pictures and texts are stale.
 */
#include "ui/canvas/canvas_scene.hpp"

#include "ui/canvas/canvas_marks.hpp"
#include "ui/drawing/node_figure.hpp"
#include "ui/drawing/palette.hpp"
#include "ui/drawing/svg_writer.hpp"
#include "ui/layout/path_key.hpp"
#include "ui/layout/tree_layout.hpp"
#include "ui/model/node_changes.hpp"
#include "ui/model/spread_jobs.hpp"
#include "ui/style/colors.hpp"
#include "ui/text/utf8.hpp"

#include <algorithm>
#include <limits>

namespace zorvi::ui {
namespace {

using namespace draw;

const std::string kShadow(palette::nodeShadow);
constexpr double kShadowSpread = 1.4;
constexpr double kGateSymbolShadowDrop = 1;
// Room for strokes, shadows and the hover glow around a shape.
constexpr double kStrokeRoom = 6;
constexpr double kFitMarginX = 90;
constexpr double kFitMarginY = 50;

// Palette colours: edges for connectors, the brand colour for shapes.
const FigureInk& screenInk() {
    // Made on first use and shared from then on, so the reference stays good for later callers.
    static const FigureInk ink{std::string(palette::edge), std::string(palette::brand),
                               std::string(palette::ink), std::string(palette::ink2)};
    return ink;
}

FigureStyle screenStyle(const CharWidth& labelWidth, bool texts) {
    return {screenInk(), LabelFit::measured(labelWidth), false, true, 0, texts};
}

// What the scene keeps of each figure: where its connectors run.
FigureStyle connectorStyle(const CharWidth& labelWidth) {
    FigureStyle style = screenStyle(labelWidth, false);
    style.connectorsOnly = true;
    return style;
}

// Nothing yet: what any extent included into it gives.
constexpr Bounds kNoExtent{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::lowest(),
                           std::numeric_limits<double>::lowest()};

// Covers the end points of lines and path steps, without stroke width or the bulge of a curve.
// Other geometry adds nothing and leaves kNoExtent, which has no effect when included into a real
// box.
Bounds extent(const Shape& shape) {
    Bounds b = kNoExtent;
    auto add = [&](double x, double y) { b.include({x, y, x, y}); };
    if (const auto* line = std::get_if<Line>(&shape.geometry)) {
        add(line->x1, line->y1);
        add(line->x2, line->y2);
    } else if (const auto* path = std::get_if<Path>(&shape.geometry)) {
        // The current point. A horizontal or vertical step changes one coordinate and keeps the
        // other: from (10, 5), HorizontalTo 30 leads to (30, 5). Other steps end at their last two
        // arguments, and a step with fewer than two leaves the point where it was.
        double x = 0, y = 0;
        for (const PathStep& step : path->steps) {
            const PathArgs& a = step.args;
            if (step.op == PathStep::HorizontalTo)
                x = a[0];
            else if (step.op == PathStep::VerticalTo)
                y = a[0];
            else if (a.size() >= 2) {
                x = a[a.size() - 2];
                y = a[a.size() - 1];
            }
            add(x, y);
        }
    }
    return b;
}

// An id that the document does not hold gives an empty label.
std::string labelOf(const Project& project, const std::string& nodeId) {
    const Node* node = project.nodes.find(nodeId);
    return node ? node->label() : std::string();
}

// Occurrence i of a layer of a scene of `project`.
PlacedOccurrence placedAt(const Project& project, const SceneLayer& layer, std::size_t i) {
    const LayoutInstance& instance = layer.instances[i];
    const Node* node = project.nodes.find(instance.nodeId);
    return {instance, node, roleOf(instance, node)};
}

// Occurrence i's shapes: the connector from its gate and its own stem in the
// order a build of all the layer's figures adds them (by the index of the
// occurrence whose figure holds them), its symbol and its outline.
OccurrenceShapes shapesIn(const Project& project, const SceneLayer& layer, std::size_t i) {
    const FigureInk& ink = screenInk();
    const PlacedOccurrence self = placedAt(project, layer, i);
    OccurrenceShapes shapes;
    const std::size_t parent = layer.nodes[i].parent;
    // An occurrence without a parent, such as the top of a tree, has no connector leading into it.
    if (parent != SceneNode::none)
        shapes.links.push_back(
            gateConnector(gateOutlet(placedAt(project, layer, parent), 0, 0), self, 0, 0, ink));
    if (self.role == InstanceRole::Gate) {
        Shape stem = gateStem(self.instance, 0, 0, ink);
        // The connector belongs to the parent's figure and the stem to this one. With parent 2 and
        // i 5 the order is connector, stem; with parent 5 and i 2 the stem comes first.
        shapes.links.insert(parent < i ? shapes.links.end() : shapes.links.begin(),
                            std::move(stem));
        shapes.symbol = gateSymbolFor(self, 0, 0, ink);
    }
    const std::optional<NodeKind> kind =
        self.node ? std::optional(self.node->kind()) : std::nullopt;
    shapes.outline =
        occurrenceOutline(self.role, kind, self.instance.x, self.instance.y, {false, ink.shape});
    return shapes;
}

// Writes down as text what a far view can show of an occurrence, so that two states can be
// compared as strings. The selected outline is included because a selected node is drawn with it.
// Share counts and the empty-gate mark are left out: they are painted at detailed zoom only.
std::string farFormOf(const SceneNode& node, const OccurrenceShapes& shapes) {
    std::string out = std::to_string(node.at.x) + ',' + std::to_string(node.at.y) + ' ' +
                      std::to_string(static_cast<int>(node.role)) + ' ' +
                      std::to_string(node.hitBox.right - node.hitBox.left) + ',' +
                      std::to_string(node.hitBox.bottom - node.hitBox.top) + ' ';
    for (const Shape& link : shapes.links) appendSvg(out, link);
    if (shapes.symbol) appendSvg(out, *shapes.symbol);
    appendSvg(out, shapes.outline);
    appendSvg(out, selectedOutline(node));
    return out;
}

std::string farFormIn(const Project& project, const SceneLayer& layer, std::size_t i) {
    return farFormOf(layer.nodes[i], shapesIn(project, layer, i));
}

Shape text(double x, double y, std::vector<TextRun> runs, Anchor anchor, double size, int weight,
           FontFamily family, std::string_view color, Baseline baseline = Baseline::Alphabetic) {
    return {Text{x, y, std::move(runs), anchor, baseline, size, weight, family},
            {"", std::string(color), 0}};
}

// A stroke of width 2 becomes 3.4, so the shadow reaches 0.7 beyond the shape's stroke on each
// side.
Shape asShadow(Shape shape) {
    shape.paint.stroke = kShadow;
    shape.paint.fill = kShadow;
    shape.paint.strokeWidth += kShadowSpread;
    return shape;
}

double textWidth(std::string_view text, const CharWidth& width) {
    double sum = 0;
    for (const char32_t c : decodeUtf8(text)) sum += width(c);
    return sum;
}

// Half extents of where the pointer picks an occurrence.
Bounds hitBoxOf(const SceneNode& node) {
    // The result is the full box in layer coordinates, already placed around the node's position.
    const double x = node.at.x;
    const double y = node.at.y;
    switch (node.role) {
    case InstanceRole::Gate:
        return {x - geometry::gateBoxWidth / 2, y - geometry::gateBoxHeight / 2,
                x + geometry::gateBoxWidth / 2, y + geometry::gateBoxHeight / 2};
    case InstanceRole::Marker:
        return {x - geometry::transferHalfWidth, y - geometry::transferHalfHeight,
                x + geometry::transferHalfWidth, y + geometry::transferHalfHeight};
    case InstanceRole::Reference:
        return {x - 40, y - geometry::transferHalfHeight, x + 40, y + 37};
    case InstanceRole::Leaf:
        break;
    }
    // Leaves alone get this far, and their kind picks the box. An ordinary leaf at (100, 100) is
    // picked from 56 to 144 across and from 72 to 160 down, reaching further below its centre than
    // above.
    if (node.kind == NodeKind::Conditional)
        return {x - geometry::conditionalHalfWidth, y - geometry::conditionalHalfHeight,
                x + geometry::conditionalHalfWidth, y + geometry::conditionalHalfHeight};
    return {x - 44, y - 28, x + 44, y + 60};
}

// Occurrences of a node, transfer-out markers left out (the share badge).
int occurrenceCount(const CanvasScene& scene, const std::vector<NodeRef>& refs) {
    // References count here although they carry no badge themselves; see where shareCount is set.
    return static_cast<int>(std::count_if(refs.begin(), refs.end(), [&](NodeRef ref) {
        return nodeAt(scene, ref).role != InstanceRole::Marker;
    }));
}

// Calls `each` once per drawn node with all its occurrences, in flattenLayout
// order: the layers' node indexes merged by hash, then split by id where two
// ids share a hash.
template <class Each> void forEachDrawnNode(const CanvasScene& scene, Each each) {
    struct Entry {
        std::uint64_t hash;
        NodeRef ref;
    };
    std::vector<Entry> all;
    std::size_t total = 0;
    for (const SceneLayer& layer : scene.layers) total += layer.nodes.size();
    all.reserve(total);
    for (std::size_t l = 0; l < scene.layers.size(); ++l)
        for (const IndexEntry& entry : scene.layers[l].nodeIds.entries())
            all.push_back({entry.hash, {l, entry.index}});
    // Ordering by layer and index within a hash hands each node's occurrences over in scene order.
    std::sort(all.begin(), all.end(), [](const Entry& a, const Entry& b) {
        if (a.hash != b.hash) return a.hash < b.hash;
        return a.ref.layer != b.ref.layer ? a.ref.layer < b.ref.layer : a.ref.index < b.ref.index;
    });
    std::vector<NodeRef> refs;
    std::vector<char> taken;
    for (std::size_t from = 0; from < all.size();) {
        // [from, to) is the run of entries sharing one hash, usually a single node's occurrences.
        std::size_t to = from + 1;
        while (to < all.size() && all[to].hash == all[from].hash) ++to;
        // Marks entries of the run already handed over. If ids a, b, a share a hash, the first
        // round takes entries 0 and 2, the second takes 1, and entry 2 is then skipped as a
        // starting point.
        taken.assign(to - from, 0);
        for (std::size_t first = from; first < to; ++first) {
            if (taken[first - from]) continue;
            const std::string& id = nodeAt(scene, all[first].ref).nodeId;
            // One vector serves all calls, so `each` must copy the refs if it wants them after it
            // returns.
            refs.clear();
            for (std::size_t i = first; i < to; ++i)
                if (!taken[i - from] && nodeAt(scene, all[i].ref).nodeId == id) {
                    taken[i - from] = 1;
                    refs.push_back(all[i].ref);
                }
            each(refs);
        }
        from = to;
    }
}

// The layer's index of node ids.
void indexNodeIds(SceneLayer& layer) {
    std::vector<IndexEntry> nodeIds;
    nodeIds.reserve(layer.nodes.size());
    for (std::size_t i = 0; i < layer.nodes.size(); ++i)
        nodeIds.push_back({indexHash(layer.nodes[i].nodeId), i});
    layer.nodeIds = OccurrenceIndex(std::move(nodeIds));
}

// Makes layers from layouts and brings existing ones up to date. A new layer takes two steps:
// layer() leaves the extent of the connectors in each node's bounds, and measureLayer then turns
// that into the full bounds. Between the two the bounds are not yet fit for culling or picking.
// The document and the label width are held by reference and must outlive the builder.
class SceneBuilder {
public:
    SceneBuilder(const Project& project, const CharWidth& labelWidth)
        : project_(project)
        , labelWidth_(labelWidth)
        , style_(connectorStyle(labelWidth)) {}

    // With its index of paths, not yet measured (measureLayer): each node's
    // bounds hold only where its connectors run. Reads only the document,
    // the layout and the style: layers are built on several threads at once.
    SceneLayer layer(const TreeLayout& layout) const {
        SceneLayer out;
        out.width = layout.width;
        out.height = layout.height;
        out.instances = layout.instances;
        out.nodes.reserve(layout.instances.size());
        for (const LayoutInstance& instance : layout.instances) {
            // Nodes are added in the order of the instances, so one index serves nodes, instances
            // and figures alike. The code below and the path and id indexes rely on that.
            SceneNode& node = out.nodes.emplace_back();
            node.nodeId = instance.nodeId;
            node.at = {instance.x, instance.y};
            node.bounds = kNoExtent;
        }
        LayoutFigures figures(project_, layout, 0, 0, style_);
        for (std::size_t i = 0; i < figures.size(); ++i) {
            const NodeFigure figure = figures.figure(i);
            describe(out.nodes[i], figure.node, figure.role);
            for (const FigureLink& link : figure.links) {
                // A gate's figure holds the connectors to its inputs and its own stem. The stem
                // links the gate to itself and must not make it its own parent.
                if (link.to != i) out.nodes[link.to].parent = i;
                out.nodes[link.to].bounds.include(extent(link.shape));
            }
        }
        // Taken last, since the move gives up the figures.
        out.paths = std::move(figures).takePathIndex();
        return out;
    }

    // Describes and measures again the occurrences of `changed` (layer
    // indices, whose nodes are new values at the same places in the document
    // built) and the connectors into their inputs. `before` is the document
    // the layer was built from. Answers whether a far view of the layer
    // draws anything differently.
    bool refresh(SceneLayer& layer, const Project& before,
                 const std::vector<std::size_t>& changed) const {
        const std::size_t count = layer.nodes.size();
        auto parentOf = [&](std::size_t i) { return layer.nodes[i].parent; };
        std::vector<char> isChanged(count, 0);
        for (const std::size_t i : changed) isChanged[i] = 1;
        // A gate's value decides where its connectors start.
        std::vector<std::size_t> relinked;
        for (std::size_t i = 0; i < count; ++i)
            if (isChanged[i] || (parentOf(i) != SceneNode::none && isChanged[parentOf(i)]))
                relinked.push_back(i);
        // The old forms must all be written before the loop below changes any node, because they
        // read the role and hit box that describe and measure overwrite. If gate 3 with inputs 4
        // and 5 changed, relinked is 3, 4, 5 and farBefore holds their forms in the same order.
        std::vector<std::string> farBefore;
        farBefore.reserve(relinked.size());
        for (const std::size_t i : relinked) farBefore.push_back(farFormIn(before, layer, i));
        bool farChanged = false;
        for (std::size_t r = 0; r < relinked.size(); ++r) {
            const std::size_t i = relinked[r];
            SceneNode& node = layer.nodes[i];
            // An input that is here only because its gate changed keeps its description; its
            // connector alone is made anew.
            if (isChanged[i]) {
                const PlacedOccurrence placed = placedAt(project_, layer, i);
                describe(node, placed.node, placed.role);
            }
            const OccurrenceShapes shapes = shapesIn(project_, layer, i);
            Bounds links = kNoExtent;
            for (const Shape& link : shapes.links) links.include(extent(link));
            measure(node, links);
            // After the first difference the remaining forms are no longer written, while
            // measuring goes on for each occurrence.
            farChanged = farChanged || farFormOf(node, shapes) != farBefore[r];
        }
        return farChanged;
    }

    // In layer order, once every connector has been measured: measuring in
    // any other order waits on memory for each occurrence. On the calling
    // thread: the label width keeps a cache.
    void measureLayer(SceneLayer& layer) const {
        for (SceneNode& node : layer.nodes) measure(node, node.bounds);
    }

    // `links`: where the connectors into the occurrence and its stem run.
    void measure(SceneNode& node, Bounds links) const {
        // `links` is a copy because measureLayer passes the node's own bounds, which are
        // overwritten at the end. The hit box is part of the bounds, which lets hitNode skip a
        // whole layer by its bounds.
        node.hitBox = hitBoxOf(node);
        Bounds bounds = node.hitBox;
        // Room for the body: a node at (100, 100) covers at least 34 to 166 across and 64 to 136
        // down. The boxes that follow can only enlarge it.
        bounds.include({node.at.x - 60 - kStrokeRoom, node.at.y - 30 - kStrokeRoom,
                        node.at.x + 60 + kStrokeRoom, node.at.y + 30 + kStrokeRoom});
        if (node.role == InstanceRole::Gate) // id beside the box, badge, symbol
            bounds.include({node.at.x, node.at.y - 40, node.at.x + 100,
                            node.at.y + geometry::gateSymbolOffset + 20});
        bounds.include(links);
        if (node.role == InstanceRole::Reference) { // its label below
            const double half = textWidth(labelOf(project_, node.nodeId), labelWidth_);
            bounds.include({node.at.x - half, node.at.y, node.at.x + half, node.at.y + 40});
        }
        node.bounds = bounds;
    }

    std::vector<Shape> header(const LayoutBlock& block, Bounds& box) const {
        // Made at origin 0, 0, so shapes and box are in the block's own coordinates and stay right
        // when the block is moved. The box runs from above the triangle down to the header's top,
        // and hitHeader tests against it.
        BlockHeaderFigure header = blockHeader(block, 0, 0, style_.ink);
        box = {header.x - geometry::transferHalfWidth - 2,
               header.triangleY - geometry::transferHalfHeight - 2,
               header.x + geometry::transferHalfWidth + 2, header.top};
        return std::move(header.shapes);
    }

private:
    // What the occurrence of `doc` (none for an unknown id) is.
    static void describe(SceneNode& node, const Node* doc, InstanceRole role) {
        node.role = role;
        // An id unknown to the document leaves the kind empty, and such a node is never marked as
        // an empty gate.
        node.kind = doc ? std::optional(doc->kind()) : std::nullopt;
        node.emptyGate = doc && role == InstanceRole::Gate && doc->children().empty();
    }

    const Project& project_;
    const CharWidth& labelWidth_;
    const FigureStyle style_;
};

// One counter serves scenes and far pictures, so a number is not handed out twice. It starts at 1,
// which makes the painter's initial 0 match no scene. The counter has no lock: the parallel layer
// jobs do not call it.
std::uint64_t nextSceneVersion() {
    static std::uint64_t last = 0;
    return ++last;
}

Bounds layerBounds(const SceneLayer& layer) {
    // Starts without a value, so that an empty layer gives default bounds and not the inverted
    // ones of kNoExtent.
    std::optional<Bounds> bounds;
    auto add = [&](const Bounds& b) {
        if (bounds)
            bounds->include(b);
        else
            bounds = b;
    };
    for (const SceneNode& node : layer.nodes) add(node.bounds);
    if (!layer.header.empty()) add(layer.headerBox);
    return bounds.value_or(Bounds{});
}

// Layer l's layout: the main diagram, then the blocks.
const TreeLayout& layerLayout(const BlockedLayout& layout, std::size_t l) {
    return l == 0 ? layout.main : layout.blocks[l - 1].layout;
}

// Whether layer l of the scene draws any of the nodes.
bool drawsAnyOf(const CanvasScene& scene, std::size_t l, const std::vector<std::string>& ids) {
    const SceneLayer& layer = scene.layers[l];
    return std::any_of(ids.begin(), ids.end(), [&](const std::string& id) {
        // The hash narrows the search; comparing the id itself rules out another id with the same
        // hash.
        const auto found = layer.nodeIds.matching(indexHash(id));
        return std::any_of(found.begin(), found.end(), [&](const IndexEntry& entry) {
            return layer.nodes[entry.index].nodeId == id;
        });
    });
}

// What fitting shows: the main diagram's x extent and rows, each block's box.
ContentRect fittedContent(const BlockedLayout& layout) {
    std::optional<Bounds> content;
    auto add = [&](const Bounds& b) {
        if (content)
            content->include(b);
        else
            content = b;
    };
    // An empty layout has no leftmost or rightmost instance to dereference. With instances from x
    // 100 to 300 and a height of 200, the box runs from (10, -50) to (390, 250), returned as 380
    // wide and 300 high.
    if (!layout.main.instances.empty()) {
        const auto [lo, hi] = std::minmax_element(
            layout.main.instances.begin(), layout.main.instances.end(),
            [](const LayoutInstance& a, const LayoutInstance& b) { return a.x < b.x; });
        add({lo->x - kFitMarginX, -kFitMarginY, hi->x + kFitMarginX,
             layout.main.height + kFitMarginY});
    }
    for (const LayoutBlock& block : layout.blocks)
        add({block.x - kFitMarginX, block.y - kFitMarginY,
             block.x + block.layout.width + kFitMarginX,
             block.y + block.layout.height + kFitMarginY});
    if (!content) return {};
    return {content->left, content->top, content->right - content->left,
            content->bottom - content->top};
}

// Builds layer l for every l without one in `layers`, with its index of node
// ids, spread over the cores: the layers are independent, and a large tree
// has several of a similar size.
void buildMissingLayers(const SceneBuilder& builder, const BlockedLayout& layout,
                        std::vector<std::optional<SceneLayer>>& layers) {
    // The instance count serves as each job's size, a measure of the work by which runSpread can
    // share the jobs out.
    std::vector<SizedJob> missing;
    for (std::size_t l = 0; l < layers.size(); ++l)
        if (!layers[l]) missing.push_back({l, layerLayout(layout, l).instances.size()});
    runSpread(std::move(missing), occurrencesPerThread, [&](std::size_t l) {
        // Each job fills its own element and the vector keeps its length meanwhile, so the jobs
        // need no lock between them.
        indexNodeIds(layers[l].emplace(builder.layer(layerLayout(layout, l))));
    });
}

// The scene of `project` laid out as `layout`, with the layers given in
// `kept` (by layer index; laid out the same and drawing the same node values)
// taken as they are and the others built. Share counts are counted afresh
// over all layers.
CanvasScene assembleScene(const Project& project, const BlockedLayout& layout,
                          const CharWidth& labelWidth,
                          std::vector<std::optional<SceneLayer>> kept) {
    CanvasScene scene;
    scene.version = nextSceneVersion();
    scene.project = project;
    scene.labelWidth = labelWidth;
    SceneBuilder builder(project, labelWidth);
    // Noted before the gaps are filled, since afterwards a built layer looks just like a kept one.
    std::vector<char> built(kept.size(), 0);
    for (std::size_t l = 0; l < kept.size(); ++l) built[l] = !kept[l];
    buildMissingLayers(builder, layout, kept);
    scene.layers.reserve(kept.size());
    for (std::size_t l = 0; l < kept.size(); ++l) {
        SceneLayer layer = std::move(*kept[l]);
        // Kept layers retain their measurements and farVersion, so the painter can go on using
        // their far images.
        if (built[l]) {
            builder.measureLayer(layer);
            layer.farVersion = nextSceneVersion();
        }
        if (l > 0) {
            // Done for kept layers too: a block can move or get another number while its own
            // layout stays equal. A move needs no new farVersion, as the painter compares the
            // origin separately.
            const LayoutBlock& block = layout.blocks[l - 1];
            if (layer.n != block.n) layer.farVersion = nextSceneVersion(); // the header's number
            layer.blockId = block.nodeId;
            layer.n = block.n;
            layer.origin = {block.x, block.y};
            layer.header = builder.header(block, layer.headerBox);
        }
        scene.layers.push_back(std::move(layer));
    }
    // Runs once all layers are in place, because a node's occurrences may lie in several of them
    // and a kept layer may carry counts from the previous scene.
    forEachDrawnNode(scene, [&](const std::vector<NodeRef>& refs) {
        const int count = occurrenceCount(scene, refs);
        for (const NodeRef ref : refs) {
            SceneNode& node = scene.layers[ref.layer].nodes[ref.index];
            // For a node drawn as two leaves, one reference and one marker, the count is 3. Both
            // leaves get 3, while the reference and the marker get 1 and so show no badge.
            const bool regular = node.role == InstanceRole::Gate || node.role == InstanceRole::Leaf;
            const int shareCount = regular ? count : 1;
            node.shareCount = shareCount;
        }
    });
    // Comes after the headers are set, as the header box is part of a block's bounds.
    for (SceneLayer& layer : scene.layers) layer.bounds = layerBounds(layer);
    scene.content = fittedContent(layout);
    return scene;
}

} // namespace

// Including an inverted box such as kNoExtent changes nothing, which measure relies on for an
// occurrence without connectors.
void Bounds::include(const Bounds& other) {
    left = std::min(left, other.left);
    top = std::min(top, other.top);
    right = std::max(right, other.right);
    bottom = std::max(bottom, other.bottom);
}

CanvasScene buildCanvasScene(const Project& project, const BlockedLayout& layout,
                             const CharWidth& labelWidth) {
    // One empty slot for the main diagram and one per block: each layer gets built.
    return assembleScene(project, layout, labelWidth,
                         std::vector<std::optional<SceneLayer>>(1 + layout.blocks.size()));
}

// Takes the old scene by value so that its layers can be moved into the new one. A layer is kept
// if its layout compares equal and none of its nodes changed; the rest are built as in a first
// build.
CanvasScene rebuildCanvasScene(CanvasScene previous, const BlockedLayout& previousLayout,
                               const Project& project, const BlockedLayout& layout,
                               const CharWidth& labelWidth) {
    std::vector<std::optional<SceneLayer>> kept(1 + layout.blocks.size());
    // If the old scene and its layout disagree on the number of layers, their indexes do not
    // correspond, and nothing is kept.
    if (previous.layers.size() == 1 + previousLayout.blocks.size()) {
        const std::vector<std::string> changed =
            changedNodeIds(previous.project.nodes, project.nodes);
        for (std::size_t l = 0; l < kept.size(); ++l) {
            const std::string blockId = l == 0 ? std::string() : layout.blocks[l - 1].nodeId;
            for (std::size_t o = 0; o < previous.layers.size(); ++o) {
                SceneLayer& old = previous.layers[o];
                // Blocks are matched by id and not by position, so a block added or removed before
                // them does not cost the others their layers. The second test stops the main
                // diagram, whose id is empty, from pairing with a block.
                if (old.blockId != blockId || (o == 0) != (l == 0)) continue;
                // drawsAnyOf reads the old layer, so it has to run before the move.
                if (layerLayout(previousLayout, o) == layerLayout(layout, l) &&
                    !drawsAnyOf(previous, o, changed))
                    kept[l] = std::move(old);
                // The first old layer with the right id settles the matter, whether it could be
                // kept or not.
                break;
            }
        }
    }
    return assembleScene(project, layout, labelWidth, std::move(kept));
}

CanvasScene updateCanvasScene(CanvasScene previous, const Project& before, const Project& project,
                              const CharWidth& labelWidth) {
    // The documents hold the same ids in the same places; unchanged nodes are
    // the same values.
    std::vector<std::vector<std::size_t>> changed(previous.layers.size());
    // Relies on both documents holding the same ids: the new node is dereferenced for each
    // difference.
    NodeMap::forEachDifference(before.nodes, project.nodes, [&](const Node*, const Node* node) {
        // A node may be drawn several times, so its occurrences are collected by layer, transfer
        // markers included.
        for (const NodeRef ref : nodeOccurrences(previous, node->id()))
            changed[ref.layer].push_back(ref.index);
    });
    const SceneBuilder builder(project, labelWidth);
    previous.version = nextSceneVersion();
    for (std::size_t l = 0; l < previous.layers.size(); ++l) {
        // An untouched layer keeps its bounds and farVersion, so its far image remains usable.
        if (changed[l].empty()) continue;
        SceneLayer& layer = previous.layers[l];
        // A copy, since the layer's bounds are recomputed before the comparison.
        const Bounds bounds = layer.bounds;
        bool farChanged = builder.refresh(layer, before, changed[l]);
        layer.bounds = layerBounds(layer);
        const Bounds& after = layer.bounds;
        // The far image gets its size and place from the layer's bounds, so a change in them calls
        // for a new one even where the drawn forms are the same.
        farChanged = farChanged || after.left != bounds.left || after.top != bounds.top ||
                     after.right != bounds.right || after.bottom != bounds.bottom;
        if (farChanged) layer.farVersion = nextSceneVersion();
    }
    previous.project = project;
    return previous;
}

bool showsNodeDetail(double k) {
    constexpr double smallestDetailedBoxHeight = 8; // screen pixels
    // Gate box height decides for all roles, so detail switches on and off for the whole scene at
    // one zoom.
    return geometry::gateBoxHeight * k >= smallestDetailedBoxHeight;
}

draw::Shape hairline(draw::Shape shape) {
    // A group's items carry strokes of their own, so the change goes down through nested groups.
    if (auto* group = std::get_if<Group>(&shape.geometry))
        for (Shape& item : group->items) item = hairline(std::move(item));
    // Shapes without a stroke width are left as they are. Dashes go because their pattern would
    // not be readable in a one-pixel line.
    if (shape.paint.strokeWidth > 0) {
        shape.paint.strokeWidth = 0;
        shape.paint.dash.clear();
    }
    return shape;
}

bool drawnAsPixel(const SceneNode& node, double k) {
    constexpr double largestPixelNode = 3; // screen pixels
    const Bounds& box = node.hitBox;
    // The longer side decides. An ordinary leaf's box is 88 by 88, so it becomes a pixel below a
    // zoom of about 0.034, where 88 * k drops under 3.
    return std::max(box.right - box.left, box.bottom - box.top) * k < largestPixelNode;
}

std::vector<Shape> occurrenceTexts(const CanvasScene& scene, NodeRef ref) {
    // The figure of a layout of this one occurrence: its texts need no other.
    const SceneNode& node = nodeAt(scene, ref);
    // The role is handed over through the two transfer fields, while gate or leaf follows from the
    // document's node. Positions are those within the layer, so the texts need no shifting
    // afterwards.
    TreeLayout one;
    LayoutInstance& instance = one.instances.emplace_back();
    instance.nodeId = node.nodeId;
    instance.x = node.at.x;
    instance.y = node.at.y;
    instance.transfer = node.role == InstanceRole::Reference;
    instance.xfer = node.role == InstanceRole::Marker ? Xfer::Out : Xfer::None;
    const FigureStyle style = screenStyle(scene.labelWidth, true);
    return LayoutFigures(scene.project, one, 0, 0, style).figure(0).texts;
}

std::vector<draw::Shape> occurrenceMarks(const SceneNode& node) {
    const double x = node.at.x;
    const double y = node.at.y;
    std::vector<Shape> marks;
    // Dashed frame, 118 by 54, centred on the node.
    if (node.emptyGate) {
        marks.push_back(
            {Rect{x - 59, y - 27, 118, 54, 0},
             {std::string(palette::warn), "", 2, LineJoin::Miter, LineCap::Butt, {4, 3}}});
    }
    if (node.shareCount > 1) {
        const bool gate = node.role == InstanceRole::Gate;
        // The badge sits at the upper right. For a gate at (100, 100), fx is 156 and fy 76: the
        // pill covers 141 to 161 across and 68 to 81 down, and its text is centred at 151.
        const double fx = x + (gate ? 56 : 28);
        const double fy = y - (gate ? 24 : 28);
        marks.push_back(
            {Rect{fx - 15, fy - 8, 20, 13, 6.5}, {"", std::string(palette::accent), 0}});
        marks.push_back(text(fx - 5, fy + 2, {{"×" + std::to_string(node.shareCount), false}},
                             Anchor::Middle, 9, 700, FontFamily::Identifier, palette::onFill));
    }
    return marks;
}

draw::Shape occurrenceShadow(const SceneNode& node) {
    // The outline itself, one unit lower and recoloured, without the selected look.
    return asShadow(occurrenceOutline(node.role, node.kind, node.at.x, node.at.y + 1, {}));
}

std::string occurrenceLabel(const CanvasScene& scene, NodeRef ref) {
    return labelOf(scene.project, nodeAt(scene, ref).nodeId);
}

OccurrenceShapes occurrenceShapes(const CanvasScene& scene, NodeRef ref) {
    return shapesIn(scene.project, scene.layers[ref.layer], ref.index);
}

draw::Shape symbolShadow(const draw::Shape& symbol) {
    // Expects a group with at least one item: std::get throws for other geometry. The first item
    // alone casts the shadow.
    const Group& group = std::get<Group>(symbol.geometry);
    return {Group{group.dx, group.dy + kGateSymbolShadowDrop, {asShadow(group.items.front())}}, {}};
}

draw::Shape selectedOutline(const SceneNode& node) {
    return occurrenceOutline(node.role, node.kind, node.at.x, node.at.y, {true, {}});
}

std::string farForm(const CanvasScene& scene, NodeRef ref) {
    return farFormIn(scene.project, scene.layers[ref.layer], ref.index);
}

const SceneNode& nodeAt(const CanvasScene& scene, NodeRef ref) {
    // Indexes without a check, so a ref is valid only for the scene it came from; a rebuild may
    // place the same occurrence elsewhere.
    return scene.layers[ref.layer].nodes[ref.index];
}

const std::vector<std::string>& occurrencePath(const CanvasScene& scene, NodeRef ref) {
    return scene.layers[ref.layer].instances[ref.index].path;
}

Point contentPosition(const CanvasScene& scene, NodeRef ref, const std::vector<Point>& origins) {
    const SceneNode& node = nodeAt(scene, ref);
    // Uses the origins passed in, one per layer, so that a block being dragged is found where it
    // is shown and not where the document has it.
    return {node.at.x + origins[ref.layer].x, node.at.y + origins[ref.layer].y};
}

std::vector<Point> documentOrigins(const CanvasScene& scene) {
    std::vector<Point> origins;
    origins.reserve(scene.layers.size());
    for (const SceneLayer& layer : scene.layers) origins.push_back(layer.origin);
    return origins;
}

std::optional<NodeRef> findPath(const CanvasScene& scene, const std::vector<std::string>& path) {
    // Takes the match in the lowest layer, so the main diagram comes before the blocks.
    const std::vector<NodeRef> found = pathOccurrences(scene, path);
    return found.empty() ? std::nullopt : std::optional(found.front());
}

std::vector<NodeRef> pathOccurrences(const CanvasScene& scene,
                                     const std::optional<std::vector<std::string>>& path) {
    if (!path) return {};
    // Looks up by hash and then compares the whole path, since different paths may share a hash.
    // The layers are searched in order, so the results are sorted by layer.
    const std::uint64_t hash = pathHash(*path);
    std::vector<NodeRef> found;
    for (std::size_t l = 0; l < scene.layers.size(); ++l)
        for (const IndexEntry& entry : scene.layers[l].paths.matching(hash))
            if (scene.layers[l].instances[entry.index].path == *path)
                found.push_back({l, entry.index});
    return found;
}

std::vector<NodeRef> nodeOccurrences(const CanvasScene& scene, std::string_view nodeId) {
    const std::uint64_t hash = indexHash(nodeId);
    std::vector<NodeRef> found;
    for (std::size_t l = 0; l < scene.layers.size(); ++l)
        for (const IndexEntry& entry : scene.layers[l].nodeIds.matching(hash))
            if (scene.layers[l].nodes[entry.index].nodeId == nodeId)
                found.push_back({l, entry.index});
    return found;
}

std::optional<NodeRef> firstOccurrence(const CanvasScene& scene, const std::string& nodeId) {
    // Skips transfer markers; a node drawn as nothing else gives no result.
    for (const NodeRef ref : nodeOccurrences(scene, nodeId))
        if (nodeAt(scene, ref).role != InstanceRole::Marker) return ref;
    return std::nullopt;
}

std::optional<NodeRef> hitNode(const CanvasScene& scene, Point p,
                               const std::vector<Point>& origins) {
    // Goes backwards through layers and nodes, the reverse of the painting order, so that what is
    // drawn on top is hit first. The test before the decrement suits an unsigned index: three
    // layers give 2, 1, 0, and none gives no round.
    for (std::size_t l = scene.layers.size(); l-- > 0;) {
        const SceneLayer& layer = scene.layers[l];
        const Point local{p.x - origins[l].x, p.y - origins[l].y};
        // Spares the search through a layer's nodes when the point is outside it.
        if (!layer.bounds.contains(local)) continue;
        for (std::size_t i = layer.nodes.size(); i-- > 0;)
            if (layer.nodes[i].hitBox.contains(local)) return NodeRef{l, i};
    }
    return std::nullopt;
}

std::optional<std::size_t> hitHeader(const CanvasScene& scene, Point p,
                                     const std::vector<Point>& origins) {
    // Stops before layer 0, the main diagram, which has no header: three layers give 2, then 1.
    for (std::size_t l = scene.layers.size(); l-- > 1;) {
        const SceneLayer& layer = scene.layers[l];
        if (layer.headerBox.contains({p.x - origins[l].x, p.y - origins[l].y})) return l;
    }
    return std::nullopt;
}

} // namespace zorvi::ui
