#pragma once
// How each drawn occurrence of a node looks: the connectors from a gate to
// its inputs, its gate symbol, its outline and its texts, placed from the
// layout. The exported picture draws these figures as they are and the canvas
// adds only what is interactive on top, so the two cannot drift apart.

#include "ui/drawing/label_fit.hpp"
#include "ui/drawing/primitives.hpp"
#include "ui/drawing/shapes.hpp"
#include "ui/layout/layout_types.hpp"
#include "ui/layout/occurrence_index.hpp"
#include "ui/model/project.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zorvi::ui {

enum class InstanceRole {
    Gate,      // a top or intermediate event drawn with its inputs
    Leaf,      // basic, undeveloped, conditional (or an unknown node)
    Reference, // transfer reference: a sub-tree drawn elsewhere
    Marker,    // transfer-out marker: a break block cut out here
};

// `node` is none for an id the document does not hold.
InstanceRole roleOf(const LayoutInstance& instance, const Node* node);

namespace draw {

struct FigureInk {
    std::string line;      // connectors
    std::string shape;     // outlines, transfer triangles and gate symbols
    std::string text;      // labels inside shapes, ids of leaves, block numbers
    std::string quietText; // ids beside boxes, labels below shapes
};

struct FigureStyle {
    FigureInk ink;
    LabelFit labels = LabelFit::counted();
    bool idsOnly = false;           // no labels; boxes and hexagons narrowed to the id
    bool referenceSubscript = true; // a transfer reference's id with subscript digits
    // Room kept after an occurrence's texts for the marks a view adds over
    // them, so that adding them does not move every text of a large tree.
    std::size_t marksRoom = 0;
    // False: outlines, symbols and connectors only, for a view that makes
    // the texts of just the occurrences it shows.
    bool texts = true;
    // True: the connectors alone, for a view that measures where they run
    // and makes the rest of an occurrence's figure when it paints it
    // (gateStem, gateConnector, gateSymbolFor, occurrenceOutline).
    bool connectorsOnly = false;
};

// A shape that ends at occurrence `to` of the layout (a gate's stem ends at
// the gate itself).
struct FigureLink {
    std::size_t to = 0;
    Shape shape;
};

struct NodeFigure {
    const Node* node = nullptr; // in the project drawn; none for an unknown id
    InstanceRole role = InstanceRole::Leaf;
    // Gates: the stem, the connector to each drawn input in input order, then
    // the line to the condition.
    std::vector<FigureLink> links;
    std::optional<Shape> symbol; // gates
    Shape outline;
    std::vector<Shape> texts;
};

// The figures of a layout's occurrences shifted by (dx, dy), each built when
// asked for, so that a large tree's figures are not held twice. Keeps
// references to the project, the layout and the style.
class LayoutFigures {
public:
    LayoutFigures(const Project& project, const TreeLayout& layout, double dx, double dy,
                  const FigureStyle& style);
    LayoutFigures(const LayoutFigures&) = delete;
    LayoutFigures& operator=(const LayoutFigures&) = delete;

    std::size_t size() const { return nodes_.size(); }
    NodeFigure figure(std::size_t i) const;
    // Where each path is (by pathHash), handed over when no more figures are
    // needed.
    OccurrenceIndex takePathIndex() && { return std::move(paths_); }

private:
    NodeFigure gate(std::size_t i) const;
    void addShapeAndTexts(NodeFigure& figure, std::size_t i) const;
    // The occurrence of the gate at `i`'s input `childId`.
    std::optional<std::size_t> childAt(std::size_t i, const std::string& childId) const;

    const Project& project_;
    const TreeLayout& layout_;
    double dx_;
    double dy_;
    const FigureStyle& style_;
    std::vector<const Node*> nodes_;
    std::vector<InstanceRole> roles_;
    std::vector<std::uint64_t> hashes_; // each occurrence's pathHash
    OccurrenceIndex paths_;
};

// One drawn occurrence as its figure needs it.
struct PlacedOccurrence {
    const LayoutInstance& instance;
    const Node* node = nullptr; // none for an unknown id
    InstanceRole role = InstanceRole::Leaf;
};

// Where a gate's connectors leave it, shifted by (dx, dy), worked out once
// for all its inputs; `gate`'s node is in the document.
struct GateOutlet {
    double x = 0;       // the gate's centre line
    double symbolY = 0; // its symbol's centre
    double start = 0;   // where the connectors to its inputs start
    std::optional<std::string> condition;
};
GateOutlet gateOutlet(const PlacedOccurrence& gate, double dx, double dy);

// The parts of a gate's figure, each alone, shifted by (dx, dy): the stem
// from its box down to its symbol, the connector to one of its drawn inputs
// (a line to its condition, an elbow to any other) and its symbol. `gate`'s
// node is in the document; `idsOnly` as in FigureStyle.
Shape gateStem(const LayoutInstance& gate, double dx, double dy, const FigureInk& ink);
Shape gateConnector(const GateOutlet& from, const PlacedOccurrence& input, double dx, double dy,
                    const FigureInk& ink, bool idsOnly = false);
Shape gateSymbolFor(const PlacedOccurrence& gate, double dx, double dy, const FigureInk& ink);

// The outline an occurrence of `role` is drawn with; the canvas draws its
// shadow and its selection with the same call.
Shape occurrenceOutline(InstanceRole role, std::optional<NodeKind> kind, double x, double y,
                        const ShapeStyle& style, bool idsOnly = false);

// The handle above a break block's root: a line down to the root's box, a
// transfer triangle and the block number.
struct BlockHeaderFigure {
    double x = 0;         // the line and the triangle
    double top = 0;       // the root box's top edge, where the line ends
    double triangleY = 0; // the triangle's centre
    std::vector<Shape> shapes;
};

BlockHeaderFigure blockHeader(const LayoutBlock& block, double dx, double dy, const FigureInk& ink);

} // namespace draw
} // namespace zorvi::ui
