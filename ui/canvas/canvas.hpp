#pragma once
// The editing surface of one document: draws the active document's diagram
// (main tree and break blocks), and lets the user pan, zoom, fit, select,
// add children, link or move nodes by wire, drag break blocks and ask the
// assistant to expand a gate. It reads the document store, calls its
// actions and repaints; the view store brings focus requests.

#include "ui/canvas/canvas_painter.hpp"
#include "ui/canvas/canvas_scene.hpp"
#include "ui/canvas/entry_animation.hpp"
#include "ui/canvas/gestures/gesture.hpp"
#include "ui/canvas/view_transform.hpp"
#include "ui/layout/layout_types.hpp"
#include "ui/model/display_mode.hpp"
#include "ui/stores/document_store.hpp"
#include "ui/stores/view_store.hpp"

#include <QElapsedTimer>
#include <QPoint>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QKeyEvent;

namespace zorvi::ui {

class CanvasMenu;
class ResumeFollowButton;
class ZoomControl;

class Canvas : public QWidget {
    Q_OBJECT

public:
    Canvas(DocumentStore& store, ViewStore& views, QWidget* parent = nullptr);
    ~Canvas() override;

    const ViewTransform& view() const { return view_; }
    void setView(const ViewTransform& view);
    void fitView();
    // About the canvas centre, as the zoom buttons do.
    void zoomBy(double factor);
    // The canvas's single keys: F fits, Escape ends a wire or closes a menu.
    // False for any other key, and for Escape when nothing is open.
    bool runKey(const QKeyEvent& event);

    // Whether the assistant is running for the active document; the window
    // keeps it current. It decides whether camera moves free the camera.
    void setAssistantRunning(bool running);
    bool assistantRunning() const { return assistantRunning_; }
    // Entry animations are off when the user asks for reduced motion.
    void setReducedMotion(bool reduced) { reducedMotion_ = reduced; }

    const CanvasScene& scene() const { return scene_; }
    // Where an occurrence is drawn, in widget coordinates.
    std::optional<QPointF> screenPosition(const std::vector<std::string>& path) const;

signals:
    void linkPickerRequested(std::string gateId);
    void expandRequested(std::string nodeId, std::string label, std::string mode);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct OpenMenu {
        CanvasMenu* widget;
        std::string gateId;
        QPoint anchor;
    };

    void onStoreChanged();
    void rebuildScene();
    void onFocusRequested(const FocusRequest& request);
    void animateTo(const ViewTransform& target);
    void stopFocusAnimation();
    void userCameraAction();
    void updateZoomLabel();
    void updateResumeButton();
    void layoutOverlays();

    std::vector<Point> drawnOrigins() const;
    Point contentAt(QPointF widgetPos) const;
    Pointer pointerAt(QPointF widgetPos) const;
    CanvasFrame frame(const std::vector<Point>& origins) const;
    std::vector<NodeRef> selectedRefs() const;
    // The gate that shows the add-child button: hovered, else selected.
    std::optional<NodeRef> buttonGate() const;
    std::optional<NodeRef> portGate() const;
    void updateHover(Point content);
    void setHovered(std::optional<NodeRef> ref);
    CanvasPaintState paintState() const;

    void openGateMenu(NodeRef gate, QPoint anchor);
    void openWireMenu(NodeRef target, const std::string& sourceGate, QPoint drop);
    void closeMenus();
    // Pan, rubber band and block drag hold a closed hand or a cross until they end.
    void beginGesture(Gesture gesture);
    Gesture endGesture();
    // Carries out what a gesture step asks for.
    void apply(const GestureOutcome& outcome);

    DocumentStore& store_;
    ViewStore& views_;

    // Layout cache: laid out again only when an edit can move something or
    // the display mode changes; shared with the inspector's occurrence count.
    std::optional<Project> laidOut_;
    DisplayMode laidOutMode_ = DisplayMode::Full;
    std::shared_ptr<const BlockedLayout> layout_;
    CanvasScene scene_;
    DrawnIds drawnIds_;
    bool renderedOnce_ = false;
    CanvasPainter painter_;

    ViewTransform view_;
    bool fitted_ = false;
    bool keepsFirstFit_ = false; // the view is still the automatic first fit
    ViewTransform animFrom_;
    ViewTransform animTo_;
    QElapsedTimer animClock_;
    QTimer animTimer_;

    EntryDelays entries_;
    QElapsedTimer entryClock_;
    QTimer entryTimer_;
    bool reducedMotion_ = false;
    bool assistantRunning_ = false;

    Gesture gesture_;                // from a left press to its release
    std::optional<NodeRef> hovered_; // reset when the scene is rebuilt
    QTimer hoverRelease_;
    std::optional<OpenMenu> gateMenu_;
    CanvasMenu* wireMenu_ = nullptr;

    ZoomControl* zoomControl_ = nullptr;
    ResumeFollowButton* resumeButton_ = nullptr;
};

} // namespace zorvi::ui
