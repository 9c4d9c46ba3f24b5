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
    // Far out the diagram is painted once into an image while only the
    // whole-pixel part of the pan changes, and the image is copied each frame.
    struct FarPicture {
        std::uint64_t sceneVersion = 0; // the scene's farVersion
        ViewTransform view; // the image's own: its top left is screen pixel `at`
        std::vector<Point> origins;
        std::vector<NodeRef> selected;
        QImage image;
        QPoint at;
    };

    void paintGrid(QPainter& painter, const ViewTransform& view, QSizeF viewport);
    void paintLayers(QPainter& painter, const CanvasScene& scene, const CanvasPaintState& state,
                     const Bounds& visible);
    bool paintFarPicture(QPainter& painter, const CanvasScene& scene, const CanvasPaintState& state,
                         QSizeF viewport);
    void paintLayer(QPainter& painter, const CanvasScene& scene, std::size_t layer,
                    const CanvasPaintState& state, const Bounds& visible);
    // The texts of an occurrence painted in full, kept while the scene stays
    // so that panning does not make them again each frame.
    const std::vector<draw::Shape>& textsOf(const CanvasScene& scene, NodeRef ref);

    QBrush gridBrush_; // one cell of the dot grid at gridZoom_
    double gridZoom_ = 0;
    std::vector<std::size_t> visible_; // reused between frames
    FarPicture far_;
    std::uint64_t textsVersion_ = 0;
    std::unordered_map<std::uint64_t, std::vector<draw::Shape>> texts_;
};

} // namespace zorvi::ui
