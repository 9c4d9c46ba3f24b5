/*
 * Turns the occurrences of a tree layout into shapes in layout coordinates shifted by (dx, dy).
 * The LayoutFigures constructor looks up each occurrence's node, role and path hash once and keeps
 * them in arrays that share the layout's index. figure() then builds one occurrence on demand: a
 * gate first gets its stem, connectors and symbol, with its inputs found through the path index,
 * and then the outline and texts are added as the style asks. The free functions below the class
 * make the same parts singly, so a view can build them without a whole figure.
 */
#include "ui/drawing/node_figure.hpp"

#include "ui/drawing/connector_end.hpp"
#include "ui/drawing/svg_writer.hpp"
#include "ui/layout/path_key.hpp"

#include <algorithm>
#include <string_view>

namespace zorvi::ui {

// The order of the tests decides the picture: a cut-out or transferred occurrence gets its
// triangle even when its node is a gate, so its inputs are not drawn here. A null node can only
// end as Marker, Reference or Leaf, which is why code for the Gate role may dereference the node.
InstanceRole roleOf(const LayoutInstance& instance, const Node* node) {
    if (instance.xfer == Xfer::Out) return InstanceRole::Marker;
    if (instance.transfer) return InstanceRole::Reference;
    if (node && node->isGate()) return InstanceRole::Gate;
    return InstanceRole::Leaf;
}

namespace draw {
namespace {

// The colour goes into the fill and the stroke width is zero, because text is painted with its
// fill.
Shape text(double x, double y, std::vector<TextRun> runs, Anchor anchor, double size, int weight,
           FontFamily family, const std::string& color, Baseline baseline = Baseline::Alphabetic) {
    return {Text{x, y, std::move(runs), anchor, baseline, size, weight, family}, {"", color, 0}};
}

// Scans the breaks in order and gives an empty string when the project has none or the id is not
// among them; a marker then still gets its text, with an empty run.
std::string blockNumber(const Project& project, const std::string& nodeId) {
    if (!project.breaks) return {};
    for (const auto& [id, block] : *project.breaks)
        if (id == nodeId) return formatNumber(block.n);
    return {};
}

// An identifier and two lines of label at most.
constexpr std::size_t kMostTexts = 3;

Paint linePaint(const FigureInk& ink) {
    return {ink.line, "", geometry::connectorWidth};
}

// Where a gate's symbol is centred.
double symbolY(const LayoutInstance& gate, double dy) {
    // With the gate's centre at y = 100 and no shift this gives 154, and the 32 high symbol spans
    // 138 to 170.
    return gate.y + geometry::gateSymbolOffset + dy;
}

} // namespace

LayoutFigures::LayoutFigures(const Project& project, const TreeLayout& layout, double dx, double dy,
                             const FigureStyle& style)
    : project_(project)
    , layout_(layout)
    , dx_(dx)
    , dy_(dy)
    , style_(style) {
    const std::vector<LayoutInstance>& instances = layout.instances;
    hashes_.reserve(instances.size());
    nodes_.reserve(instances.size());
    roles_.reserve(instances.size());
    std::vector<IndexEntry> paths;
    paths.reserve(instances.size());
    for (const LayoutInstance& instance : instances) {
        // Braces evaluate left to right, and before push_back runs, so paths.size() is still the
        // index of this instance: 0 for the first. The same hash is stored in hashes_ for childAt
        // to extend later.
        paths.push_back({hashes_.emplace_back(pathHash(instance.path)), paths.size()});
        nodes_.push_back(project.nodes.find(instance.nodeId));
        roles_.push_back(roleOf(instance, nodes_.back()));
    }
    paths_ = OccurrenceIndex(std::move(paths));
}

// Finds a child without walking the layout: the parent's stored hash is extended by the child's id
// and looked up in the index.
std::optional<std::size_t> LayoutFigures::childAt(std::size_t i, const std::string& childId) const {
    // The first occurrence of the path wins.
    const std::vector<std::string>& path = layout_.instances[i].path;
    // Different paths can share a hash, so a match counts only after the real path has been
    // compared.
    for (const IndexEntry& entry : paths_.matching(extendPathHash(hashes_[i], childId)))
        if (isChildPath(layout_.instances[entry.index].path, path, childId)) return entry.index;
    return std::nullopt;
}

// Node and role are set after gate(), which returns a fresh figure without them, and before
// addShapeAndTexts(), which reads both from the figure. The index is not checked and must be below
// size().
NodeFigure LayoutFigures::figure(std::size_t i) const {
    NodeFigure figure = roles_[i] == InstanceRole::Gate ? gate(i) : NodeFigure{};
    figure.node = nodes_[i];
    figure.role = roles_[i];
    if (!style_.connectorsOnly) addShapeAndTexts(figure, i);
    return figure;
}

// A gate's stem, its connectors and its symbol; its node is in the document.
NodeFigure LayoutFigures::gate(std::size_t i) const {
    const PlacedOccurrence self{layout_.instances[i], nodes_[i], roles_[i]};
    const Node& node = *nodes_[i];
    NodeFigure gate;
    // Room for the stem and one link per child; fewer are used when a child has no occurrence in
    // the layout.
    gate.links.reserve(1 + node.children().size());
    gate.links.push_back({i, gateStem(self.instance, dx_, dy_, style_.ink)});
    const GateOutlet outlet = gateOutlet(self, dx_, dy_);
    auto connectTo = [&](std::size_t at) {
        const PlacedOccurrence input{layout_.instances[at], nodes_[at], roles_[at]};
        gate.links.push_back(
            {at, gateConnector(outlet, input, dx_, dy_, style_.ink, style_.idsOnly)});
    };
    // The condition's line comes after the connectors.
    std::optional<std::size_t> conditionAt;
    // Children are taken in the node's order, with the condition held back. For children A, C, B
    // with condition C the links run stem, A, B, C. A condition that is not among the children
    // gets no line.
    for (const std::string& childId : node.children()) {
        const std::optional<std::size_t> found = childAt(i, childId);
        if (!found) continue;
        if (childId == outlet.condition)
            conditionAt = found;
        else
            connectTo(*found);
    }
    if (conditionAt) connectTo(*conditionAt);
    if (!style_.connectorsOnly) gate.symbol = gateSymbolFor(self, dx_, dy_, style_.ink);
    return gate;
}

// The outline is made even when texts are off. With texts on, markers and references finish inside
// the switch, while gates and leaves go on below it, where the id comes first and the label lines
// follow.
void LayoutFigures::addShapeAndTexts(NodeFigure& figure, std::size_t index) const {
    const LayoutInstance& instance = layout_.instances[index];
    const double x = instance.x + dx_;
    const double y = instance.y + dy_;
    const double h = geometry::transferHalfHeight;
    const FigureInk& ink = style_.ink;
    const Node* node = figure.node;
    // An unknown node has no kind, which gives a leaf the fallback ellipse.
    const std::optional<NodeKind> kind =
        node ? std::optional<NodeKind>(node->kind()) : std::nullopt;
    figure.outline = occurrenceOutline(figure.role, kind, x, y, {false, ink.shape}, style_.idsOnly);
    if (!style_.texts) return;
    std::vector<Shape>& texts = figure.texts;
    texts.reserve(kMostTexts + style_.marksRoom);
    const std::string label = node ? node->label() : std::string();
    switch (figure.role) {
    case InstanceRole::Marker:
        // The number sits 17 * 0.32 = 5.44 above the triangle's middle, towards the wide edge of a
        // triangle that points down.
        texts.push_back(text(x, y - h * 0.32, {{blockNumber(project_, instance.nodeId), false}},
                             Anchor::Middle, 12, 700, FontFamily::Identifier, ink.text,
                             Baseline::Central));
        return;
    case InstanceRole::Reference:
        // The baseline is 4 above the triangle's lower edge; the label below goes 16 under that
        // edge.
        texts.push_back(text(x, y + h - 4,
                             style_.referenceSubscript
                                 ? identifierRuns(instance.nodeId)
                                 : std::vector<TextRun>{{instance.nodeId, false}},
                             Anchor::Middle, 10, 600, FontFamily::Identifier, ink.text));
        if (!style_.idsOnly)
            texts.push_back(text(x, y + h + 16, {{"▷ " + label, false}}, Anchor::Middle, 11, 400,
                                 FontFamily::Label, ink.quietText));
        return;
    case InstanceRole::Gate:
    case InstanceRole::Leaf:
        break;
    }
    const std::vector<TextRun> id = identifierRuns(instance.nodeId);
    const bool gate = figure.role == InstanceRole::Gate;
    // True for the two shapes that can hold a label inside, the gate box and the conditional
    // hexagon. In the idsOnly style the id takes the label's place there.
    const bool boxed = gate || kind == NodeKind::Conditional;
    if (boxed && style_.idsOnly) {
        texts.push_back(
            text(x, y + 4, id, Anchor::Middle, 11, 600, FontFamily::Identifier, ink.text));
    } else if (gate) {
        // The box is 112 wide and 48 high, so this puts the id 4 to the right of its edge, with
        // the baseline level with its bottom.
        texts.push_back(text(x + 60, y + 24, id, Anchor::Start, 9.5, 600, FontFamily::Identifier,
                             ink.quietText));
        const std::vector<std::string> lines = style_.labels.gateLines(label);
        // Centres the lines, 15 apart, around y: two lines get baselines at y - 3.3 and y + 11.7,
        // a single one at y + 4.2. The size is cast before the subtraction, so an empty list gives
        // -1 instead of wrapping around, and the loop does not run.
        const double lift = static_cast<double>(lines.size()) - 1;
        for (std::size_t i = 0; i < lines.size(); ++i)
            texts.push_back(text(x, y - lift * 15 / 2 + static_cast<double>(i) * 15 + 12 * 0.35,
                                 {{lines[i], false}}, Anchor::Middle, 12, 400, FontFamily::Label,
                                 ink.text));
    } else if (boxed) {
        // Same placing as for a gate, but the hexagon's half height is 16, hence the smaller
        // offset.
        texts.push_back(text(x + 60, y + 16, id, Anchor::Start, 9.5, 600, FontFamily::Identifier,
                             ink.quietText));
        // The fitted line brings its own size and offset; when there is none, the id stands alone.
        if (const std::optional<PlacedLine> line = style_.labels.conditionLine(label))
            texts.push_back(text(x, y + line->dy, {{line->text, false}}, Anchor::Middle, line->size,
                                 400, FontFamily::Label, ink.text));
    } else {
        texts.push_back(
            text(x, y + 4, id, Anchor::Middle, 11, 400, FontFamily::Identifier, ink.text));
        if (!style_.idsOnly) {
            // Two lines of eight code points at most. The first baseline is 15 below the circle or
            // diamond, whose half height is 28, and the second 13 lower.
            const std::vector<std::string> lines = wrapLabel(label, 8, 2);
            for (std::size_t i = 0; i < lines.size(); ++i)
                texts.push_back(text(x, y + 43 + static_cast<double>(i) * 13, {{lines[i], false}},
                                     Anchor::Middle, 11, 400, FontFamily::Label, ink.quietText));
        }
    }
}

// Runs from the bottom of the box, 24 below the gate's centre, to the top of the symbol at 54 - 16
// = 38, so it is 14 long.
Shape gateStem(const LayoutInstance& gate, double dx, double dy, const FigureInk& ink) {
    const double x = gate.x + dx;
    return {Line{x, gate.y + 24 + dy, x, symbolY(gate, dy) - 16}, linePaint(ink)};
}

// Or and vote symbols have a base curved inwards, which gateSymbol draws with its middle 10 below
// the centre; the others are flat at 16. Starting the connectors there makes them touch the
// symbol, so these numbers must change together with that path.
GateOutlet gateOutlet(const PlacedOccurrence& gate, double dx, double dy) {
    const GateType type = gate.node->gateType().value_or(GateType::Other);
    const double gy = symbolY(gate.instance, dy);
    return {gate.instance.x + dx, gy,
            gy + (type == GateType::Or || type == GateType::Vote ? 10 : 16),
            conditionOf(gate.node)};
}

// The condition hangs beside the gate and is joined from the symbol's right edge to the hexagon's
// left tip, which is nearer in the compact style. Other inputs hang below and get an elbow.
Shape gateConnector(const GateOutlet& from, const PlacedOccurrence& input, double dx, double dy,
                    const FigureInk& ink, bool idsOnly) {
    const LayoutInstance& child = input.instance;
    // An outlet without a condition holds an empty optional, which equals no id.
    if (child.nodeId == from.condition) {
        const double h =
            idsOnly ? geometry::conditionalHalfWidthCompact : geometry::conditionalHalfWidth;
        return {Line{from.x + 16, from.symbolY, child.x - h + dx, child.y + dy}, linePaint(ink)};
    }
    const bool transferSymbol =
        input.role == InstanceRole::Reference || input.role == InstanceRole::Marker;
    const double end = connectorEndY(child.y, transferSymbol,
                                     input.node ? std::optional(input.node->kind()) : std::nullopt);
    // The bend height depends on the gate alone, 30 below its symbol's centre, so the horizontal
    // runs to its inputs fall on one line. The end height was worked out unshifted and gets dy
    // here.
    return {elbowConnector(from.x, from.start, child.x + dx, end + dy, from.symbolY + 30),
            linePaint(ink)};
}

Shape gateSymbolFor(const PlacedOccurrence& gate, double dx, double dy, const FigureInk& ink) {
    const Node& node = *gate.node;
    const GateType type = node.gateType().value_or(GateType::Other);
    // A gate value that is not an object, or has no numeric k, falls back to "1". The reference is
    // bound to a temporary, which it keeps alive until the function returns.
    const Json& k = node.gate().is_object() ? node.gate().value("k", Json()) : Json();
    return gateSymbol(type, gate.instance.x + dx, symbolY(gate.instance, dy), ink.shape,
                      k.is_number() ? formatNumber(k.get<double>()) : "1",
                      std::to_string(node.children().size()));
}

// The role comes before the kind: triangles ignore both the kind and idsOnly, while gates and
// leaves take their shape from the kind.
Shape occurrenceOutline(InstanceRole role, std::optional<NodeKind> kind, double x, double y,
                        const ShapeStyle& style, bool idsOnly) {
    switch (role) {
    case InstanceRole::Marker:
        return transferTriangle(x, y, Direction::Down, style);
    case InstanceRole::Reference:
        return transferTriangle(x, y, Direction::Up, style);
    case InstanceRole::Gate:
    case InstanceRole::Leaf:
        break;
    }
    return eventShape(
        kind, x, y, style, idsOnly ? geometry::gateBoxWidthCompact : geometry::gateBoxWidth,
        idsOnly ? geometry::conditionalHalfWidthCompact : geometry::conditionalHalfWidth);
}

// Works upwards from the root's box. For a root at y = 100 without shift the box top is 76, the
// triangle's centre 76 - 16 - 17 = 43 and its base 60, so the line covers the 16 between. If no
// instance carries the block's node id, half the layout's width and y = 0 stand in for the root.
BlockHeaderFigure blockHeader(const LayoutBlock& block, double dx, double dy,
                              const FigureInk& ink) {
    const auto root = std::find_if(
        block.layout.instances.begin(), block.layout.instances.end(),
        [&](const LayoutInstance& instance) { return instance.nodeId == block.nodeId; });
    const bool found = root != block.layout.instances.end();
    BlockHeaderFigure header;
    header.x = (found ? root->x : block.layout.width / 2) + dx;
    header.top = (found ? root->y : 0) - geometry::gateBoxHeight / 2 + dy;
    const double h = geometry::transferHalfHeight;
    header.triangleY = header.top - 16 - h;
    const double bx = header.x;
    const double ty = header.triangleY;
    header.shapes = {{Line{bx, ty + h, bx, header.top}, {ink.line, "", geometry::connectorWidth}},
                     transferTriangle(bx, ty, Direction::Up, {false, ink.shape}),
                     text(bx, ty + h * 0.32, {{formatNumber(block.n), false}}, Anchor::Middle, 12,
                          700, FontFamily::Identifier, ink.text, Baseline::Central)};
    return header;
}

} // namespace draw
} // namespace zorvi::ui
