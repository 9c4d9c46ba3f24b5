/*
 * Draws one frame of the canvas: background and dot grid, layers, marks in content units, and last
 * the rubber band in screen coordinates. paint first offers the layers to paintFarPicture, which
 * far out copies one held image per layer, and falls back to paintLayers when that declines. Both
 * routes end in paintLayer, which drops what is out of view, makes the shapes and paints
 * connectors, then symbols, then outlines with their details. The grid tile, the far images and
 * the occurrence details outlive a frame, and each is remade when the zoom, version or view it was
 * made for no longer matches.
 */
#include "ui/canvas/canvas_painter.hpp"

#include "ui/drawing/palette.hpp"
#include "ui/drawing/shape_painter.hpp"
#include "ui/style/colors.hpp"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <unordered_set>

namespace zorvi::ui {
namespace {

constexpr double kGridStep = 22;
constexpr double kGridExtent = 20000;
// Below this many pixels between dots, a dot covers too little of a pixel to
// show: the grid is left out.
constexpr double kGridSmallestStep = 3;

// One cell of the dot grid at the view's zoom: a whole number of pixels, close
// to the cell's size on screen, holding its dot (radius 1 at (1, 1) in content
// units) painted antialiased at the size it shows. The brush stretches it by
// the remaining fraction of a pixel, so that the dots keep their place in
// content units and stay even at every zoom instead of beating against the
// screen's pixels.
QImage gridTile(double k) {
    // At zoom 0.3 a cell is 6.6 px on screen, so the tile is 7 px and its dot is drawn at scale
    // 7/22; paintGrid later shrinks the tile by 6.6/7. The lower limit of 1 keeps the image from
    // being empty.
    const int size = std::max(1, static_cast<int>(std::lround(kGridStep * k)));
    const double scale = size / kGridStep;
    QImage tile(size, size, QImage::Format_ARGB32_Premultiplied);
    tile.fill(draw::cssColor(palette::canvas));
    QPainter p(&tile);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(draw::cssColor(palette::grid));
    p.drawEllipse(QPointF(scale, scale), scale, scale);
    return tile;
}

// Far out a node is a few pixels, its outline alone stands in for it; once
// several nodes share a screen pixel, one of them stands in for all (the
// selected and hovered ones are always kept).
void keepOnePerPixel(const std::vector<SceneNode>& nodes, const CanvasPaintState& state,
                     std::size_t layer, std::vector<std::size_t>& indices) {
    const Point origin = state.origins[layer];
    std::unordered_set<std::int64_t> taken;
    taken.reserve(indices.size());
    // Indices are visited in ascending order, so the lowest one landing on a pixel is kept.
    // Selected and hovered nodes return before the insert and so do not claim their pixel: another
    // node there may be kept beside them.
    std::erase_if(indices, [&](std::size_t i) {
        const NodeRef ref{layer, i};
        if (ref == state.hovered ||
            std::find(state.selected.begin(), state.selected.end(), ref) != state.selected.end())
            return false;
        const Point at = toScreen(state.view, {nodes[i].at.x + origin.x, nodes[i].at.y + origin.y});
        const auto px = static_cast<std::int64_t>(std::floor(at.x));
        const auto py = static_cast<std::int64_t>(std::floor(at.y));
        // Packs the pixel into one key: px 2, py -1 gives 2 * 2^32 - 1. Distinct pixels have
        // distinct keys as long as py fits in 32 signed bits. The insert fails for a pixel already
        // claimed, which erases the node.
        return !taken.insert(px * (std::int64_t{1} << 32) + py).second;
    });
}

// Whether occurrences of the layer are entering (animated).
bool entering(const CanvasPaintState& state, std::size_t layer) {
    // A missing list, or one shorter than the layers, means that nothing in the layer enters;
    // within it a negative delay marks an occurrence that is not animated.
    if (!state.entries || layer >= state.entries->size()) return false;
    const std::vector<double>& delays = (*state.entries)[layer];
    return std::any_of(delays.begin(), delays.end(), [](double delay) { return delay >= 0; });
}

} // namespace

void CanvasPainter::paintGrid(QPainter& painter, const ViewTransform& view, QSizeF viewport) {
    painter.fillRect(QRectF(QPointF(0, 0), viewport), draw::cssColor(palette::canvas));
    // With a 22 unit step the dots disappear below a zoom of about 0.136.
    if (kGridStep * view.k < kGridSmallestStep) return;
    // Panning keeps the tile and changes only the brush transform. gridZoom_ starts at 0, so the
    // first visible grid makes its tile.
    if (view.k != gridZoom_) {
        gridBrush_ = QBrush(gridTile(view.k));
        gridZoom_ = view.k;
    }
    // Divides the wanted cell size by the tile's whole-pixel size, which undoes the rounding in
    // gridTile; the translation by tx and ty then ties the pattern to the content's origin.
    const double stretch = kGridStep * view.k / gridBrush_.textureImage().width();
    QBrush brush = gridBrush_;
    brush.setTransform(QTransform(stretch, 0, 0, stretch, view.tx, view.ty));
    // The dots end kGridExtent content units from the origin on each side; beyond that the plain
    // background filled above shows.
    const QRectF grid(view.tx - kGridExtent * view.k, view.ty - kGridExtent * view.k,
                      2 * kGridExtent * view.k, 2 * kGridExtent * view.k);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.fillRect(grid.intersected(QRectF(QPointF(0, 0), viewport)), brush);
    painter.restore();
}

void CanvasPainter::paint(QPainter& painter, const CanvasScene& scene,
                          const CanvasPaintState& state, QSizeF viewport) {
    paintGrid(painter, state.view, viewport);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const Point topLeft = toContent(state.view, {0, 0});
    const Point bottomRight = toContent(state.view, {viewport.width(), viewport.height()});
    const Bounds visible{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    // paintFarPicture declines before it has drawn anything, so the fallback does not paint over a
    // half-finished picture.
    if (!paintFarPicture(painter, scene, state, viewport, visible))
        paintLayers(painter, scene, state, visible);
    painter.save();
    painter.translate(state.view.tx, state.view.ty);
    painter.scale(state.view.k, state.view.k);
    draw::paintShapes(painter, state.marks);
    painter.restore();

    // The painter is back in screen coordinates here, so the band's line width and dashes do not
    // change with the zoom.
    if (state.rubberBand) {
        const ContentRect& band = *state.rubberBand;
        QPen pen(draw::cssColor(palette::accent), 1.5, Qt::DashLine);
        painter.setPen(pen);
        painter.setBrush(draw::cssColor(palette::bandFill));
        painter.drawRect(QRectF(band.x, band.y, band.width, band.height));
    }
}

void CanvasPainter::paintLayers(QPainter& painter, const CanvasScene& scene,
                                const CanvasPaintState& state, const Bounds& visible,
                                std::optional<std::size_t> only) {
    painter.save();
    painter.translate(state.view.tx, state.view.ty);
    painter.scale(state.view.k, state.view.k);
    for (std::size_t l = 0; l < scene.layers.size(); ++l)
        if (!only || l == *only) paintLayer(painter, scene, l, state, visible);
    painter.restore();
}

bool CanvasPainter::paintFarPicture(QPainter& painter, const CanvasScene& scene,
                                    const CanvasPaintState& state, QSizeF viewport,
                                    const Bounds& visible) {
    // Only the flat far form: no texts, no shadows, no hover glow (soft
    // edges would blend differently over the grid); a layer with occurrences
    // entering is painted as it is each frame.
    const ViewTransform& view = state.view;
    // The hovered node is drawn with its glow, which is left out of the held images, so a hover
    // sends the whole frame through paintLayers.
    if (showsNodeDetail(view.k) || state.hovered || scene.layers.empty()) return false;
    std::optional<Bounds> all;
    for (std::size_t l = 0; l < scene.layers.size(); ++l) {
        const Bounds b = scene.layers[l].bounds.moved(state.origins[l].x, state.origins[l].y);
        if (all)
            all->include(b);
        else
            all = b;
    }
    // Only while the whole diagram is in view: far out, one occurrence per
    // screen pixel is drawn, and which one depends on what else is visible.
    const Point topLeft = toScreen(view, {all->left, all->top});
    const Point bottomRight = toScreen(view, {all->right, all->bottom});
    if (topLeft.x < 0 || topLeft.y < 0 || bottomRight.x > viewport.width() ||
        bottomRight.y > viewport.height())
        return false;
    std::vector<FarLayer> kept;
    kept.reserve(scene.layers.size());
    for (std::size_t l = 0; l < scene.layers.size(); ++l) {
        // Painted straight to the screen at its turn in the loop, so that layers still stack in
        // order. No image is held for it, and the first frame after the animation makes one.
        if (entering(state, l)) {
            paintLayers(painter, scene, state, visible, l);
            continue;
        }
        FarLayer wanted = farLayer(scene, l, state);
        // These fields are what the image's pixels depend on. The screen position is left out: a
        // pan by whole pixels changes `at` alone, and the image is found again.
        const auto found = std::find_if(far_.begin(), far_.end(), [&](const FarLayer& held) {
            return held.version == wanted.version && held.view == wanted.view &&
                   held.origin.x == wanted.origin.x && held.origin.y == wanted.origin.y &&
                   held.selected == wanted.selected && held.size == wanted.size;
        });
        if (found != far_.end()) {
            // Moving the image out is fine because far_ is replaced after the loop; images that no
            // layer asked for in this frame are freed then.
            wanted.image = std::move(found->image);
        } else {
            wanted.image = QImage(wanted.size, QImage::Format_ARGB32_Premultiplied);
            wanted.image.fill(Qt::transparent);
            QPainter p(&wanted.image);
            // A state of its own, without hover, marks or entry delays, so that nothing belonging
            // to a single frame gets into the held image. The shifted view makes image pixel (0,
            // 0) fall on screen pixel `at`.
            CanvasPaintState own;
            own.view = wanted.view;
            own.origins = state.origins;
            own.selected = wanted.selected;
            const Point from = toContent(own.view, {0, 0});
            const Point to = toContent(own.view, {static_cast<double>(wanted.image.width()),
                                                  static_cast<double>(wanted.image.height())});
            paintLayers(p, scene, own, {from.x, from.y, to.x, to.y}, l);
        }
        painter.drawImage(wanted.at, wanted.image);
        kept.push_back(std::move(wanted));
    }
    far_ = std::move(kept);
    return true;
}

CanvasPainter::FarLayer CanvasPainter::farLayer(const CanvasScene& scene, std::size_t l,
                                                const CanvasPaintState& state) {
    const ViewTransform& view = state.view;
    const Point origin = state.origins[l];
    const Bounds bounds = scene.layers[l].bounds.moved(origin.x, origin.y);
    const Point topLeft = toScreen(view, {bounds.left, bounds.top});
    const Point bottomRight = toScreen(view, {bounds.right, bounds.bottom});
    constexpr double kRoom = 2; // pixels around the layer for its strokes
    const double left = std::floor(topLeft.x) - kRoom;
    const double top = std::floor(topLeft.y) - kRoom;
    FarLayer layer;
    layer.version = scene.layers[l].farVersion;
    layer.view = {view.tx - left, view.ty - top, view.k};
    layer.origin = origin;
    for (const NodeRef ref : state.selected)
        if (ref.layer == l) layer.selected.push_back(ref);
    // The extra pixel covers the fraction that floor cut off the top left: a layer from 0.75 to
    // 11.25 is 10.5 wide yet touches 12 pixels.
    layer.size = QSize(static_cast<int>(std::ceil(bottomRight.x - topLeft.x) + 2 * kRoom + 1),
                       static_cast<int>(std::ceil(bottomRight.y - topLeft.y) + 2 * kRoom + 1));
    layer.at = QPoint(static_cast<int>(left), static_cast<int>(top));
    return layer;
}

const std::vector<draw::Shape>& CanvasPainter::detailsOf(const CanvasScene& scene, NodeRef ref) {
    // A view at zoom 1 shows a few hundred occurrences; more kept than this
    // means the view has moved far since, and they are made again.
    constexpr std::size_t kMostKept = 8192;
    // Clearing ends the life of references returned earlier, so a caller should use the result
    // before asking for the next one.
    if (detailsVersion_ != scene.version || details_.size() > kMostKept) {
        details_.clear();
        detailsVersion_ = scene.version;
    }
    // Layer in the upper 32 bits, index in the lower: layer 1, index 5 gives 4294967301. Keys are
    // unique while an index stays below 2^32.
    const std::uint64_t key = (std::uint64_t{ref.layer} << 32) | ref.index;
    auto found = details_.find(key);
    if (found == details_.end()) {
        std::vector<draw::Shape> details = occurrenceTexts(scene, ref);
        std::vector<draw::Shape> marks = occurrenceMarks(nodeAt(scene, ref));
        details.insert(details.end(), std::make_move_iterator(marks.begin()),
                       std::make_move_iterator(marks.end()));
        found = details_.emplace(key, std::move(details)).first;
    }
    return found->second;
}

void CanvasPainter::paintLayer(QPainter& painter, const CanvasScene& scene, std::size_t l,
                               const CanvasPaintState& state, const Bounds& visible) {
    const SceneLayer& layer = scene.layers[l];
    const Point origin = state.origins[l];
    // Node bounds are stored without the layer's origin, so the visible rectangle is moved into
    // the layer's coordinates instead of moving each node out.
    const Bounds local = visible.moved(-origin.x, -origin.y);
    if (!layer.bounds.intersects(local)) return;

    visible_.clear();
    for (std::size_t i = 0; i < layer.nodes.size(); ++i)
        if (layer.nodes[i].bounds.intersects(local)) visible_.push_back(i);
    const bool detailed = showsNodeDetail(state.view.k);
    if (!detailed) keepOnePerPixel(layer.nodes, state, l, visible_);

    const std::vector<double>* delays =
        state.entries && l < state.entries->size() ? &(*state.entries)[l] : nullptr;
    auto frameOf = [&](std::size_t i) {
        return delays && i < delays->size() ? entryFrame((*delays)[i], state.entryElapsedMs)
                                            : EntryFrame{};
    };

    shapes_.clear();
    shapes_.reserve(visible_.size());
    // shapes_[v] belongs to visible_[v]. The passes below index both with the same v, so neither
    // may be reordered or filtered after this point.
    for (const std::size_t i : visible_) shapes_.push_back(occurrenceShapes(scene, {l, i}));

    // Far out, the skeleton: one-pixel strokes, each on whole pixels.
    auto paintStroked = [&](const draw::Shape& shape) {
        if (detailed)
            draw::paintShape(painter, shape);
        else
            draw::paintShape(painter, hairline(shape));
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, detailed);
    painter.translate(origin.x, origin.y);
    for (const draw::Shape& shape : layer.header) paintStroked(shape);
    // Connectors get a pass of their own before symbols and outlines, so that a line never crosses
    // over a node of its layer.
    for (std::size_t v = 0; v < visible_.size(); ++v) {
        const EntryFrame frame = frameOf(visible_[v]);
        painter.setOpacity(frame.linkOpacity);
        for (const draw::Shape& link : shapes_[v].links) paintStroked(link);
    }
    // The last link may have left a partial opacity behind, which would fade the symbols.
    painter.setOpacity(1);
    auto paintSymbol = [&](const draw::Shape& symbol) {
        if (detailed) {
            draw::paintShape(painter, symbolShadow(symbol));
            draw::paintShape(painter, symbol);
        } else {
            paintStroked(symbol); // without its shadow
        }
    };
    for (std::size_t v = 0; v < visible_.size(); ++v) {
        if (!shapes_[v].symbol) continue;
        const SceneNode& node = layer.nodes[visible_[v]];
        const EntryFrame frame = frameOf(visible_[v]);
        if (frame.nodeScale != 1) {
            painter.save();
            painter.setOpacity(frame.nodeOpacity);
            // The symbol grows about a point 54 units below the node's position. For a node at y
            // 100 that is 154: at scale 0.5 a point at 164 is drawn at 159, while 154 stays where
            // it is.
            const double gy = node.at.y + 54;
            painter.translate(node.at.x, gy);
            painter.scale(frame.nodeScale, frame.nodeScale);
            painter.translate(-node.at.x, -gy);
            paintSymbol(*shapes_[v].symbol);
            painter.restore();
        } else {
            paintSymbol(*shapes_[v].symbol);
        }
    }
    // No layer has this index, so without a hover the comparison below fails for each node.
    const NodeRef none{scene.layers.size(), 0};
    const NodeRef hovered = state.hovered.value_or(none);
    for (std::size_t v = 0; v < visible_.size(); ++v) {
        const std::size_t i = visible_[v];
        const SceneNode& node = layer.nodes[i];
        const EntryFrame frame = frameOf(i);
        const bool animated = frame.nodeScale != 1;
        if (animated) {
            painter.save();
            painter.setOpacity(frame.nodeOpacity);
            painter.translate(node.at.x, node.at.y);
            painter.scale(frame.nodeScale, frame.nodeScale);
            painter.translate(-node.at.x, -node.at.y);
        }
        const NodeRef ref{l, i};
        const bool selected =
            std::find(state.selected.begin(), state.selected.end(), ref) != state.selected.end();
        // Selection wins over hover. The glow takes the place of the shadow and is drawn before
        // the outline, so it stays beneath it.
        if (ref == hovered && !selected)
            draw::paintShapes(painter, state.hoverGlow);
        else if (detailed)
            draw::paintShape(painter, occurrenceShadow(node));
        // Held in a local because `outline` below refers into it until the end of the iteration.
        const std::optional<draw::Shape> selectedShape =
            selected ? std::optional(selectedOutline(node)) : std::nullopt;
        const draw::Shape& outline = selectedShape ? *selectedShape : shapes_[v].outline;
        if (!detailed && drawnAsPixel(node, state.view.k)) {
            // Width 0 is Qt's cosmetic pen, one pixel wide whatever the painter's scale.
            painter.setPen(QPen(draw::cssColor(outline.paint.stroke), 0));
            painter.drawPoint(QPointF(node.at.x, node.at.y));
        } else {
            paintStroked(outline);
        }
        if (detailed) draw::paintShapes(painter, detailsOf(scene, ref));
        if (animated) painter.restore();
    }
    painter.restore();
}

} // namespace zorvi::ui
