#include "ui/drawing/diagram_picture.hpp"

#include "ui/drawing/connector_end.hpp"
#include "ui/drawing/palette.hpp"
#include "ui/drawing/primitives.hpp"
#include "ui/drawing/svg_writer.hpp"
#include "ui/layout/path_key.hpp"
#include "ui/layout/tree_layout.hpp"

#include <algorithm>
#include <iterator>
#include <limits>
#include <unordered_map>

namespace zorvi::ui {
namespace {

using namespace draw;

const std::string ink(palette::exportInk);

bool isGateInstance(const LayoutInstance& instance, const Node* node) {
    return node && node->isGate() && !instance.transfer && instance.xfer != Xfer::Out;
}

std::string blockNumber(const Project& project, const std::string& nodeId) {
    if (!project.breaks) return {};
    for (const auto& [id, block] : *project.breaks)
        if (id == nodeId) return formatNumber(block.n);
    return {};
}

Shape text(double x, double y, std::vector<TextRun> runs, Anchor anchor, double size, int weight,
           FontFamily family, Baseline baseline = Baseline::Alphabetic) {
    Text t{x, y, std::move(runs), anchor, baseline, size, weight, family};
    return {t, {"", ink, 0}};
}

class Drawing {
public:
    Drawing(const Project& project, LabelMode mode)
        : project_(project)
        , full_(mode == LabelMode::Full) {}

    void drawLayout(const TreeLayout& layout, double dx, double dy) {
        std::unordered_map<std::string, const LayoutInstance*> byPath;
        byPath.reserve(layout.instances.size());
        for (const LayoutInstance& instance : layout.instances)
            byPath.emplace(pathKey(instance.path), &instance);
        auto childOf = [&](const LayoutInstance& parent, const std::string& child) {
            std::vector<std::string> path = parent.path;
            path.push_back(child);
            const auto found = byPath.find(pathKey(path));
            return found == byPath.end() ? nullptr : found->second;
        };

        for (const LayoutInstance& instance : layout.instances) {
            const Node* node = project_.nodes.find(instance.nodeId);
            if (!isGateInstance(instance, node)) continue;
            drawConnectors(instance, *node, dx, dy, childOf);
        }
        for (const LayoutInstance& instance : layout.instances) {
            const Node* node = project_.nodes.find(instance.nodeId);
            if (!isGateInstance(instance, node)) continue;
            const Json& k = node->gate().is_object() ? node->gate().value("k", Json()) : Json();
            shapes_.push_back(gateSymbol(node->gateType(), instance.x + dx,
                                         instance.y + geometry::gateSymbolOffset + dy, ink,
                                         k.is_number() ? formatNumber(k.get<double>()) : "1",
                                         std::to_string(node->children().size())));
        }
        for (const LayoutInstance& instance : layout.instances) {
            drawNode(instance, dx, dy);
            points_.push_back({instance.x + dx, instance.y + dy});
        }
    }

    void drawBlockHeader(const LayoutBlock& block, double dx, double dy) {
        const auto root = std::find_if(
            block.layout.instances.begin(), block.layout.instances.end(),
            [&](const LayoutInstance& instance) { return instance.nodeId == block.nodeId; });
        const bool found = root != block.layout.instances.end();
        const double bx = (found ? root->x : block.layout.width / 2) + dx;
        const double top = (found ? root->y : 0) - 24 + dy;
        const double h = geometry::transferHalfHeight;
        const double ty = top - 16 - h;
        shapes_.push_back({Line{bx, ty + h, bx, top}, connectorPaint()});
        shapes_.push_back(transferTriangle(bx, ty, Direction::Up, {false, ink}));
        shapes_.push_back(text(bx, ty + h * 0.32, {{formatNumber(block.n), false}}, Anchor::Middle,
                               12, 700, FontFamily::Identifier, Baseline::Central));
        points_.push_back({bx, ty});
    }

    std::vector<Shape> take() { return std::move(shapes_); }
    const std::vector<Point>& points() const { return points_; }

private:
    static Paint connectorPaint() { return {ink, "", geometry::connectorWidth}; }

    template <class ChildOf>
    void drawConnectors(const LayoutInstance& instance, const Node& node, double dx, double dy,
                        const ChildOf& childOf) {
        const double x = instance.x + dx;
        const double gy = instance.y + geometry::gateSymbolOffset + dy;
        shapes_.push_back({Line{x, instance.y + 24 + dy, x, gy - 16}, connectorPaint()});
        const std::string type = node.gateType();
        const double start = gy + (type == "or" || type == "vote" ? 10 : 16);
        const std::optional<std::string> condition = conditionOf(&node);
        for (const std::string& childId : node.children()) {
            if (condition && childId == *condition) continue;
            const LayoutInstance* child = childOf(instance, childId);
            if (!child) continue;
            const Node* childNode = project_.nodes.find(childId);
            const double end =
                connectorEndY(child->y, child->transfer || child->xfer == Xfer::Out,
                              childNode ? std::optional(childNode->kind()) : std::nullopt);
            Path path = elbowConnector(x, start, child->x + dx, end + dy, gy + 30);
            shapes_.push_back({std::move(path), connectorPaint()});
        }
        if (condition) {
            if (const LayoutInstance* child = childOf(instance, *condition)) {
                const double h =
                    full_ ? geometry::conditionalHalfWidth : geometry::conditionalHalfWidthCompact;
                shapes_.push_back(
                    {Line{x + 16, gy, child->x - h + dx, child->y + dy}, connectorPaint()});
            }
        }
    }

    void drawNode(const LayoutInstance& instance, double dx, double dy) {
        const double x = instance.x + dx;
        const double y = instance.y + dy;
        const double h = geometry::transferHalfHeight;
        const ShapeStyle style{false, ink};
        const Node* node = project_.nodes.find(instance.nodeId);
        if (instance.xfer == Xfer::Out) {
            shapes_.push_back(transferTriangle(x, y, Direction::Down, style));
            shapes_.push_back(
                text(x, y - h * 0.32, {{blockNumber(project_, instance.nodeId), false}},
                     Anchor::Middle, 12, 700, FontFamily::Identifier, Baseline::Central));
            return;
        }
        if (instance.transfer) {
            shapes_.push_back(transferTriangle(x, y, Direction::Up, style));
            shapes_.push_back(text(x, y + h - 4, {{instance.nodeId, false}}, Anchor::Middle, 10,
                                   600, FontFamily::Identifier));
            if (full_)
                shapes_.push_back(text(x, y + h + 16, {{"▷ " + (node ? node->label() : ""), false}},
                                       Anchor::Middle, 11, 400, FontFamily::Label));
            return;
        }
        const std::optional<NodeKind> kind =
            node ? std::optional<NodeKind>(node->kind()) : std::nullopt;
        shapes_.push_back(eventShape(
            kind, x, y, style, full_ ? geometry::gateBoxWidth : geometry::gateBoxWidthCompact,
            full_ ? geometry::conditionalHalfWidth : geometry::conditionalHalfWidthCompact));
        const std::vector<TextRun> id = identifierRuns(instance.nodeId);
        const std::string label = node ? node->label() : std::string();
        const bool boxed = kind && (node->isGate() || *kind == NodeKind::Conditional);
        if (boxed && !full_) {
            shapes_.push_back(text(x, y + 4, id, Anchor::Middle, 11, 600, FontFamily::Identifier));
        } else if (kind && node->isGate()) {
            shapes_.push_back(
                text(x + 60, y + 24, id, Anchor::Start, 9.5, 600, FontFamily::Identifier));
            const std::vector<std::string> lines = wrapLabel(label, 8, 2);
            const double lift = static_cast<double>(lines.size() - 1) * 15 / 2;
            for (std::size_t i = 0; i < lines.size(); ++i)
                shapes_.push_back(text(x, y - lift + static_cast<double>(i) * 15 + 12 * 0.35,
                                       {{lines[i], false}}, Anchor::Middle, 12, 400,
                                       FontFamily::Label));
        } else if (boxed) {
            shapes_.push_back(
                text(x + 60, y + 16, id, Anchor::Start, 9.5, 600, FontFamily::Identifier));
            const std::vector<std::string> lines = wrapLabel(label, 12, 1);
            shapes_.push_back(text(x, y + 4, {{lines.empty() ? label : lines.front(), false}},
                                   Anchor::Middle, 11, 400, FontFamily::Label));
        } else {
            shapes_.push_back(text(x, y + 4, id, Anchor::Middle, 11, 400, FontFamily::Identifier));
            if (full_) {
                const std::vector<std::string> lines = wrapLabel(label, 8, 2);
                for (std::size_t i = 0; i < lines.size(); ++i)
                    shapes_.push_back(text(x, y + 43 + static_cast<double>(i) * 13,
                                           {{lines[i], false}}, Anchor::Middle, 11, 400,
                                           FontFamily::Label));
            }
        }
    }

    const Project& project_;
    bool full_;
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
            drawing.drawLayout(block.layout, 0, 0);
            drawing.drawBlockHeader(block, 0, 0);
            break;
        }
        break;
    }

    double minX = 0, minY = 0, maxX = 100, maxY = 100;
    if (!drawing.points().empty()) {
        const double hx = full ? 66 : 34;
        const double ha = full ? 44 : 40;
        const double hb = full ? 66 : 42;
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
