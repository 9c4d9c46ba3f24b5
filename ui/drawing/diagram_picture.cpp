/*
 * Turns a project and its options into one page with an ordered list of shapes. The blocked layout
 * is computed once, the scope decides which parts of it go through Drawing, and Drawing gathers
 * the shapes along with the points that must be visible. The page bounds come from those points,
 * not from the shapes, widened by fixed allowances and the margin. Later shapes cover earlier
 * ones, so the page rectangle goes in first and the caption last.
 */
#include "ui/drawing/diagram_picture.hpp"

#include "ui/drawing/node_figure.hpp"
#include "ui/drawing/palette.hpp"
#include "ui/layout/tree_layout.hpp"

#include <algorithm>
#include <iterator>
#include <limits>

namespace zorvi::ui {
namespace {

using namespace draw;

const std::string ink(palette::exportInk);

// Both styles are function statics, so the reference a Drawing keeps stays valid for its whole
// life.
const FigureStyle& exportStyle(bool full) {
    static const FigureStyle fullStyle{{ink, ink, ink, ink}, LabelFit::counted(), false, false};
    static const FigureStyle idStyle{{ink, ink, ink, ink}, LabelFit::counted(), true, false};
    return full ? fullStyle : idStyle;
}

// The connectors of every figure, then the gate symbols, then the nodes over
// both.
class Drawing {
public:
    explicit Drawing(const Project& project, LabelMode mode)
        : project_(project)
        , style_(exportStyle(mode == LabelMode::Full)) {}

    // Moves the shapes out of the figures in three passes, which leaves the figures used up. The
    // passes cover one layout at a time: no link hides a node of the same call, but a later call
    // paints over an earlier one.
    void drawLayout(const TreeLayout& layout, double dx, double dy) {
        const LayoutFigures figures(project_, layout, dx, dy, style_);
        std::vector<NodeFigure> nodes;
        nodes.reserve(figures.size());
        for (std::size_t i = 0; i < figures.size(); ++i) nodes.push_back(figures.figure(i));
        for (NodeFigure& figure : nodes)
            for (FigureLink& link : figure.links) shapes_.push_back(std::move(link.shape));
        for (NodeFigure& figure : nodes)
            if (figure.symbol) shapes_.push_back(std::move(*figure.symbol));
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            NodeFigure& figure = nodes[i];
            shapes_.push_back(std::move(figure.outline));
            std::move(figure.texts.begin(), figure.texts.end(), std::back_inserter(shapes_));
            // Figure i belongs to instance i. The point needs the same offset as the shapes, or
            // the page would be sized around the wrong place.
            points_.push_back({layout.instances[i].x + dx, layout.instances[i].y + dy});
        }
    }

    void drawBlockHeader(const LayoutBlock& block, double dx, double dy) {
        BlockHeaderFigure header = blockHeader(block, dx, dy, style_.ink);
        std::move(header.shapes.begin(), header.shapes.end(), std::back_inserter(shapes_));
        points_.push_back({header.x, header.triangleY});
    }

    std::vector<Shape> take() { return std::move(shapes_); }
    const std::vector<Point>& points() const { return points_; }

private:
    const Project& project_;
    const FigureStyle& style_;
    std::vector<Shape> shapes_;
    std::vector<Point> points_;
};

} // namespace

DiagramPicture diagramPicture(const Project& project, const DiagramSvgOptions& options) {
    const bool full = options.labelMode == LabelMode::Full;
    const BlockedLayout layout = layoutWithBlocks(project, DisplayMode::Full, !full);
    Drawing drawing(project, options.labelMode);
    switch (options.scope.kind) {
    case DiagramScope::Merged:
        drawing.drawLayout(layout.main, 0, 0);
        for (const LayoutBlock& block : layout.blocks) {
            drawing.drawLayout(block.layout, block.x, block.y);
            drawing.drawBlockHeader(block, block.x, block.y);
        }
        break;
    case DiagramScope::Main:
        drawing.drawLayout(layout.main, 0, 0);
        break;
    case DiagramScope::Block:
        for (const LayoutBlock& block : layout.blocks) {
            if (block.nodeId != options.scope.blockId) continue;
            // A lone block is drawn at the origin instead of at its place in the merged page. When
            // no block has the wanted id, nothing is collected and the default 100 × 100 area
            // below is used.
            drawing.drawLayout(block.layout, 0, 0);
            drawing.drawBlockHeader(block, 0, 0);
            break;
        }
        break;
    }

    double minX = 0, minY = 0, maxX = 100, maxY = 100;
    if (!drawing.points().empty()) {
        // Reach of a point to each side, above and below. In full mode a single point at (0, 0)
        // spans -66 to 66 by -44 to 66; with the default margin of 48 the page starts at (-114,
        // -92) and measures 228 × 206, or 228 × 234 with a caption.
        const double hx = full ? 66 : 34;
        const double ha = full ? 44 : 40;
        const double hb = full ? 66 : 42;
        // Starting from the infinities lets the first point set all four bounds; keeping 0 and 100
        // would force that square into every page.
        minX = minY = std::numeric_limits<double>::infinity();
        maxX = maxY = -std::numeric_limits<double>::infinity();
        for (const Point& p : drawing.points()) {
            minX = std::min(minX, p.x - hx);
            minY = std::min(minY, p.y - ha);
            maxX = std::max(maxX, p.x + hx);
            maxY = std::max(maxY, p.y + hb);
        }
    }
    DiagramPicture picture;
    picture.x = minX - options.margin;
    picture.y = minY - options.margin;
    picture.width = maxX - minX + 2 * options.margin;
    picture.height = maxY - minY + 2 * options.margin + (options.caption.empty() ? 0 : 28);
    std::vector<Shape> drawn = drawing.take();
    picture.shapes.reserve(drawn.size() + 2);
    picture.shapes.push_back({Rect{picture.x, picture.y, picture.width, picture.height, 0},
                              {"", std::string(palette::exportPaper), 0}});
    std::move(drawn.begin(), drawn.end(), std::back_inserter(picture.shapes));
    if (!options.caption.empty()) {
        // Centred on the page, with its baseline 10 units above the lower edge, inside the 28
        // units added to the height.
        Text caption{picture.x + picture.width / 2,
                     picture.y + picture.height - 10,
                     {{options.caption, false}},
                     Anchor::Middle};
        caption.fontSize = 13;
        caption.family = FontFamily::Label;
        picture.shapes.push_back({caption, {"", std::string(palette::exportCaption), 0}});
    }
    return picture;
}

} // namespace zorvi::ui
