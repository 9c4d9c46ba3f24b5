#pragma once
// Paints a canvas scene through the shared shape painter: the dot grid, each
// layer's connectors, gate symbols and nodes (only those that meet the
// visible rectangle), then the interaction marks and the rubber band. The
// widget and the paint benchmark both draw through here.

#include "ui/canvas/canvas_scene.hpp"
#include "ui/canvas/entry_animation.hpp"
#include "ui/canvas/view_transform.hpp"

#include <QBrush>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QSizeF>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

class QPainter;

namespace zorvi::ui {

struct CanvasPaintState {
    ViewTransform view;
    std::vector<Point> origins; // per layer, a dragged block at its drag position
    std::vector<NodeRef> selected;
    std::optional<NodeRef> hovered;
    std::vector<draw::Shape> hoverGlow;    // the hovered occurrence's, layer coordinates
    std::vector<draw::Shape> marks;        // content coordinates, drawn above the diagram
    std::optional<ContentRect> rubberBand; // screen coordinates
    const EntryDelays* entries = nullptr;
    double entryElapsedMs = 0;
};

class CanvasPainter {
public:
    void paint(QPainter& painter, const CanvasScene& scene, const CanvasPaintState& state,
               QSizeF viewport);

private:
    // Far out each layer is painted once into an image while only the
    // whole-pixel part of the pan changes, and the images are copied each
    // frame; after an edit only the layers it changed are painted again.
    // Far out nothing is antialiased, so the copies show the same pixels as
    // painting the layers in turn.
    struct FarLayer {
        std::uint64_t version = 0; // the layer's farVersion
        ViewTransform view;        // the image's own: its top left is screen pixel `at`
        Point origin{0, 0};
        std::vector<NodeRef> selected; // those in the layer
        QSize size;
        QImage image; // none until painted
        QPoint at;
    };

    void paintGrid(QPainter& painter, const ViewTransform& view, QSizeF viewport);
    // All layers, or only `only`.
    void paintLayers(QPainter& painter, const CanvasScene& scene, const CanvasPaintState& state,
                     const Bounds& visible, std::optional<std::size_t> only = std::nullopt);
    FarLayer farLayer(const CanvasScene& scene, std::size_t layer, const CanvasPaintState& state);
    bool paintFarPicture(QPainter& painter, const CanvasScene& scene, const CanvasPaintState& state,
                         QSizeF viewport, const Bounds& visible);
    void paintLayer(QPainter& painter, const CanvasScene& scene, std::size_t layer,
                    const CanvasPaintState& state, const Bounds& visible);
    // The texts and marks of an occurrence painted in full, kept while the
    // scene stays so that panning does not make them again each frame.
    const std::vector<draw::Shape>& detailsOf(const CanvasScene& scene, NodeRef ref);

    QBrush gridBrush_; // one cell of the dot grid at gridZoom_
    double gridZoom_ = 0;
    std::vector<std::size_t> visible_;     // reused between frames
    std::vector<OccurrenceShapes> shapes_; // of each of visible_, made each frame
    std::vector<FarLayer> far_;
    std::uint64_t detailsVersion_ = 0;
    std::unordered_map<std::uint64_t, std::vector<draw::Shape>> details_;
};

} // namespace zorvi::ui
