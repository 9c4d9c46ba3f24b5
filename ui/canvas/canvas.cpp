/*
 * Shows the active document as a tree and turns pointer, wheel and key input into camera moves and
 * store edits. A store change reaches onStoreChanged(), which keeps, patches or rebuilds scene_;
 * painting then collects a fresh CanvasPaintState from the scene, the camera, the selection and
 * the running gesture. A press stores a Gesture, moves and the release pass it the pointer, and
 * apply() carries out the outcome it returns. Hover and gestures hold NodeRefs into scene_, so a
 * rebuild drops the ones it would leave stale.
 */
#include "ui/canvas/canvas.hpp"

#include "ui/canvas/canvas_keys.hpp"
#include "ui/canvas/canvas_marks.hpp"
#include "ui/canvas/canvas_menu.hpp"
#include "ui/canvas/canvas_texts.hpp"
#include "ui/canvas/resume_follow_button.hpp"
#include "ui/canvas/zoom_control.hpp"
#include "ui/drawing/label_width.hpp"
#include "ui/drawing/shape_painter.hpp"
#include "ui/editing/operations.hpp"
#include "ui/layout/layout_inputs.hpp"
#include "ui/layout/shared_layout.hpp"
#include "ui/style/colors.hpp"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <unordered_set>
#include <utility>
#include <variant>

namespace zorvi::ui {
namespace {

constexpr int kFrameMs = 16;
// Hover outlasts the pointer by this long, which gives it time to cross a gap between a gate and
// its controls.
constexpr int kHoverReleaseMs = 100;
constexpr int kGateMenuWidth = 152;
constexpr int kWireMenuWidth = 132;

// Joins several lambdas into one visitor for std::visit. It has no deduction guide and relies on
// C++20 to deduce the bases from the braces.
template <class... F> struct Overloaded : F... { using F::operator()...; };

// The cursor a gesture holds while it runs.
std::optional<Qt::CursorShape> heldCursor(const Gesture& gesture) {
    // endGesture() asks the same question to decide whether the open hand must come back, so a
    // gesture given a cursor here is also restored there.
    if (std::holds_alternative<RubberBand>(gesture)) return Qt::CrossCursor;
    if (std::holds_alternative<PanGesture>(gesture) || std::holds_alternative<BlockDrag>(gesture))
        return Qt::ClosedHandCursor;
    return std::nullopt; // a wire keeps the port's cross
}

// Other roles, such as Marker, can be neither selected nor given a menu by a right press.
bool isRegular(const SceneNode& node) {
    return node.role == InstanceRole::Gate || node.role == InstanceRole::Leaf;
}

} // namespace

Canvas::Canvas(DocumentStore& store, ViewStore& views, QWidget* parent)
    : QWidget(parent)
    , store_(store)
    , views_(views) {
    setObjectName("canvas");
    // Without tracking, Qt sends move events only while a button is down, and hovering would not
    // work.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::OpenHandCursor);
    // Qt no longer clears the background before painting, so the painter has to cover the whole
    // widget on each paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    new CanvasKeys(*this);

    animTimer_.setInterval(kFrameMs);
    connect(&animTimer_, &QTimer::timeout, this, [this] {
        const double t = static_cast<double>(animClock_.elapsed()) / zoom::focusDurationMs;
        view_ = interpolate(animFrom_, animTo_, easeOutCubic(t));
        // A late tick can push t past 1, so the end is set to the exact target instead of an
        // interpolated value.
        if (t >= 1) {
            view_ = animTo_;
            animTimer_.stop();
        }
        // The tick writes view_ directly because setView() would stop this very animation, so the
        // label and the repaint are its own job.
        updateZoomLabel();
        update();
    });
    entryTimer_.setInterval(kFrameMs);
    connect(&entryTimer_, &QTimer::timeout, this, [this] {
        // Once the last entry has finished, the empty list makes paintState() stop passing entry
        // data to the painter.
        if (static_cast<double>(entryClock_.elapsed()) >= entryEndMs(entries_)) {
            entries_.clear();
            entryTimer_.stop();
        }
        update();
    });
    hoverRelease_.setSingleShot(true);
    hoverRelease_.setInterval(kHoverReleaseMs);
    connect(&hoverRelease_, &QTimer::timeout, this, [this] { setHovered(std::nullopt); });

    zoomControl_ = new ZoomControl(this);
    connect(zoomControl_, &ZoomControl::zoomRequested, this, &Canvas::zoomBy);
    connect(zoomControl_, &ZoomControl::fitRequested, this, &Canvas::fitView);

    resumeButton_ = new ResumeFollowButton(this);
    connect(resumeButton_, &ResumeFollowButton::clicked, this, [this] {
        // The camera is handed back first, then the latest focus request is repeated with
        // selection off, so the view catches up without changing what is selected.
        views_.setAiCameraFree(false);
        if (const auto& request = views_.focusRequest())
            views_.requestFocusNode(request->nodeId, false);
    });

    connect(&store_, &DocumentStore::changed, this, &Canvas::onStoreChanged);
    connect(&views_, &ViewStore::focusRequested, this, &Canvas::onFocusRequested);
    connect(&views_, &ViewStore::changed, this, &Canvas::updateResumeButton);
    // Run once by hand so that a document already active is laid out without waiting for the next
    // change.
    onStoreChanged();
    updateZoomLabel();
}

Canvas::~Canvas() = default;

// ---- Document and scene ----

namespace {

const draw::CharWidth& labelWidth() {
    // Measured at the first call and then kept, so scene builds and updates all work with the same
    // widths.
    static const draw::CharWidth width = draw::measuredLabelWidth();
    return width;
}

} // namespace

// Tries the cheapest answer first: no document, nothing changed, changed without moving anything,
// and finally a full rebuild. laidOut_ is the project the scene was made from and serves as the
// yardstick for the comparisons. A change of display mode always leads to a rebuild.
void Canvas::onStoreChanged() {
    const DocState* doc = store_.active();
    if (!doc) {
        if (laidOut_) {
            // With laidOut_ empty, the next document cannot match any shortcut and is built
            // through rebuildScene().
            laidOut_.reset();
            scene_ = {};
        }
    } else if (laidOut_ && laidOutMode_ == doc->displayMode && *laidOut_ == doc->project) {
        // Selection, analysis and the like: the scene stays.
    } else if (laidOut_ && laidOutMode_ == doc->displayMode &&
               sameLayoutInputs(*laidOut_, doc->project)) {
        // Nothing moved: the occurrences of the changed nodes are described
        // again and every other one is kept, with hover and gestures, whose
        // references stay valid.
        scene_ = updateCanvasScene(std::move(scene_), *laidOut_, doc->project, labelWidth());
        // Stored only after the update, which needs the old project to find the changed nodes.
        laidOut_ = doc->project;
    } else {
        rebuildScene();
    }
    // An undo, for example, can remove the gate whose menu is open, and its entries would then act
    // on an id that is gone.
    if (gateMenu_ && !(doc && doc->project.nodes.contains(gateMenu_->gateId))) closeMenus();
    update();
}

// Needs an active document, which onStoreChanged() has checked before calling.
void Canvas::rebuildScene() {
    const DocState& doc = *store_.active();
    laidOut_ = doc.project;
    laidOutMode_ = doc.displayMode;
    // Layers laid out as before that draw no changed node are kept.
    const std::shared_ptr<const BlockedLayout> previous = std::move(layout_);
    // The old layout stays alive through previous, because the rebuild below compares it with the
    // new one.
    layout_ = sharedLayoutWithBlocks(doc.project, doc.displayMode);
    scene_ = previous ? rebuildCanvasScene(std::move(scene_), *previous, doc.project, *layout_,
                                           labelWidth())
                      : buildCanvasScene(doc.project, *layout_, labelWidth());
    // The first scene appears at once; later ones animate the occurrences that are new compared
    // with drawnIds_.
    if (renderedOnce_ && !reducedMotion_) {
        entries_ = entryDelays(scene_, drawnIds_);
        if (anyEntry(entries_)) {
            entryClock_.start();
            entryTimer_.start();
        } else {
            entries_.clear();
        }
    } else {
        entries_.clear();
    }
    // Replaced only after entryDelays() has compared against the old ids; any earlier and nothing
    // would count as new.
    drawnIds_ = DrawnIds(scene_);
    renderedOnce_ = true;
    // A wire or a block drag points into the old scene. The cursor stays
    // until the pointer next moves.
    if (std::holds_alternative<LinkDrag>(gesture_) || std::holds_alternative<BlockDrag>(gesture_))
        gesture_ = std::monostate{};
    // The reference indexes the scene just replaced, so the next pointer move has to find the
    // hovered node again.
    hovered_.reset();
}

std::optional<QPointF> Canvas::screenPosition(const std::vector<std::string>& path) const {
    // A path that is not drawn in the current scene gives no position.
    const auto ref = findPath(scene_, path);
    if (!ref) return std::nullopt;
    const Point at = toScreen(view_, contentPosition(scene_, *ref, drawnOrigins()));
    return QPointF(at.x, at.y);
}

std::vector<Point> Canvas::drawnOrigins() const {
    std::vector<Point> origins = documentOrigins(scene_);
    // A dragged block is shifted only in this copy. The document keeps the old place until the
    // release yields a MoveBlock, so drawing and hit tests must both use these origins to agree
    // during the drag.
    if (const auto* drag = std::get_if<BlockDrag>(&gesture_)) drag->place(origins);
    return origins;
}

Point Canvas::contentAt(QPointF pos) const {
    return toContent(view_, {pos.x(), pos.y()});
}

Pointer Canvas::pointerAt(QPointF pos) const {
    return {{pos.x(), pos.y()}, contentAt(pos)};
}

CanvasFrame Canvas::frame(const std::vector<Point>& origins) const {
    return {scene_, view_, origins, static_cast<double>(width()), static_cast<double>(height())};
}

std::vector<NodeRef> Canvas::selectedRefs() const {
    const DocState* doc = store_.active();
    // Looked up from the stored path on each call, so the selection survives a rebuild without
    // holding references into the old scene.
    return doc ? pathOccurrences(scene_, doc->selectedPath) : std::vector<NodeRef>{};
}

std::optional<NodeRef> Canvas::buttonGate() const {
    // A hovered gate wins over a selected one. Painting and mousePressEvent() both ask this
    // function, so the button that is drawn is the one that can be pressed.
    if (hovered_ && nodeAt(scene_, *hovered_).role == InstanceRole::Gate) return hovered_;
    for (const NodeRef ref : selectedRefs())
        if (nodeAt(scene_, ref).role == InstanceRole::Gate) return ref;
    return std::nullopt;
}

std::optional<NodeRef> Canvas::portGate() const {
    // Unlike the add button, the port needs hover; a selected gate alone does not show it. It is
    // hidden while a wire is being pulled.
    if (std::holds_alternative<LinkDrag>(gesture_) || !hovered_ ||
        nodeAt(scene_, *hovered_).role != InstanceRole::Gate)
        return std::nullopt;
    return hovered_;
}

// ---- Camera ----

void Canvas::setView(const ViewTransform& view) {
    // A focus animation still running would overwrite the new view on its next tick.
    stopFocusAnimation();
    // From here on a resize no longer refits the drawing.
    keepsFirstFit_ = false;
    view_ = view;
    updateZoomLabel();
    update();
}

void Canvas::fitView() {
    // Fitted content stays clear of the zoom control in the corner, with the
    // control's margin on its inner sides too: leaf labels reach a little
    // below the content bounds.
    const QSize corner = zoomControl_->keptFree();
    setView(fitBeside(view_, scene_.content, width(), height(), corner.width(), corner.height()));
}

void Canvas::zoomBy(double factor) {
    setView(zoomAt(view_, factor, width() / 2.0, height() / 2.0));
}

void Canvas::animateTo(const ViewTransform& target) {
    keepsFirstFit_ = false;
    // Starting from the current view lets a new target take over halfway through an animation
    // without a jump.
    animFrom_ = view_;
    animTo_ = target;
    animClock_.start();
    animTimer_.start();
}

void Canvas::stopFocusAnimation() {
    animTimer_.stop();
}

void Canvas::userCameraAction() {
    stopFocusAnimation();
    // While the assistant runs, a move by the user frees the camera from following it, which is
    // also what makes the resume button show.
    if (assistantRunning_ && !views_.aiCameraFree()) views_.setAiCameraFree(true);
}

void Canvas::onFocusRequested(const FocusRequest& request) {
    // A node can be drawn in several places; the first is used, and a node that is not drawn is
    // ignored.
    const auto ref = firstOccurrence(scene_, request.nodeId);
    if (!ref) return;
    animateTo(focusOn(view_, contentPosition(scene_, *ref, drawnOrigins()), width(), height()));
    if (request.select) store_.selectPath(occurrencePath(scene_, *ref));
}

void Canvas::setAssistantRunning(bool running) {
    assistantRunning_ = running;
    updateResumeButton();
}

void Canvas::updateZoomLabel() {
    zoomControl_->showZoom(view_.k);
}

void Canvas::updateResumeButton() {
    // Both conditions are needed, so the button goes away when the run ends even if the camera is
    // still free.
    resumeButton_->setVisible(assistantRunning_ && views_.aiCameraFree());
    layoutOverlays();
}

void Canvas::layoutOverlays() {
    zoomControl_->place();
    resumeButton_->place();
}

// ---- Painting ----

CanvasPaintState Canvas::paintState() const {
    // Everything is gathered anew for each paint, and the origins are computed once so that
    // outlines, buttons and gesture marks follow a dragged block together.
    CanvasPaintState state;
    state.view = view_;
    state.origins = drawnOrigins();
    state.selected = selectedRefs();
    state.hovered = hovered_;
    if (state.hovered)
        state.hoverGlow = hoverGlow(occurrenceShapes(scene_, *state.hovered).outline);
    if (!state.selected.empty()) {
        const SceneNode& selected = nodeAt(scene_, state.selected.front());
        for (const NodeRef ref : nodeOccurrences(scene_, selected.nodeId)) {
            const SceneNode& other = nodeAt(scene_, ref);
            const bool isSelected = std::find(state.selected.begin(), state.selected.end(), ref) !=
                                    state.selected.end();
            // Occurrences in the selection and markers are skipped, which leaves the same node
            // drawn elsewhere to get the highlight outline.
            if (isSelected || other.role == InstanceRole::Marker) continue;
            state.marks.push_back(
                outlineAround(other, state.origins[ref.layer], 3, palette::highlight, 2));
        }
    }
    GestureMarks gesture = gestureMarks(gesture_, frame(state.origins));
    // The gesture's guides go into the list before the button and port, and its other shapes after
    // them.
    std::move(gesture.guides.begin(), gesture.guides.end(), std::back_inserter(state.marks));
    if (const auto gate = buttonGate())
        for (draw::Shape& shape :
             addChildButton(addChildCentre(nodeAt(scene_, *gate), state.origins[gate->layer])))
            state.marks.push_back(std::move(shape));
    if (const auto gate = portGate())
        for (draw::Shape& shape :
             connectionPort(portCentre(nodeAt(scene_, *gate), state.origins[gate->layer])))
            state.marks.push_back(std::move(shape));
    std::move(gesture.shapes.begin(), gesture.shapes.end(), std::back_inserter(state.marks));
    state.rubberBand = gesture.rubberBand;
    if (!entries_.empty()) {
        // Only a pointer is passed, so entries_ must not change before the painter has finished.
        state.entries = &entries_;
        state.entryElapsedMs = static_cast<double>(entryClock_.elapsed());
    }
    return state;
}

void Canvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The full size is painted whatever region Qt asked for.
    painter_.paint(painter, scene_, paintState(), size());
}

void Canvas::resizeEvent(QResizeEvent*) {
    layoutOverlays();
    // An empty widget has nothing to fit into. Returning before fitted_ is set leaves the first
    // fit to a later resize.
    if (width() <= 0 || height() <= 0) return;
    // The panels around the canvas settle a moment after it gets its first
    // size, so the first fit follows the size until the camera is moved.
    if (!fitted_ || keepsFirstFit_) {
        fitView();
        fitted_ = true;
        // Set after fitView(), since that goes through setView(), which clears the flag.
        keepsFirstFit_ = true;
    }
}

// ---- Pointer ----

void Canvas::mousePressEvent(QMouseEvent* event) {
    // The order of the checks decides what a press means: open menus first, then the right button,
    // Shift, the port, the add button, a block header, and panning for the rest.
    setFocus(Qt::MouseFocusReason);
    const QPointF pos = event->position();
    const Point content = contentAt(pos);
    const std::vector<Point> origins = drawnOrigins();
    if (wireMenu_) {
        // With the wire menu open, a press only dismisses it and starts nothing else.
        closeMenus();
        return;
    }
    const auto gate = buttonGate();
    const bool onButton =
        gate && within(addChildCentre(nodeAt(scene_, *gate), origins[gate->layer]),
                       marks::addChildRadius, content);
    if (gateMenu_) {
        // Pressing the button of the gate whose menu is open closes that menu. A press anywhere
        // else closes it too but then goes on, so another gate's button opens its own menu at
        // once.
        const bool sameGate = onButton && nodeAt(scene_, *gate).nodeId == gateMenu_->gateId;
        closeMenus();
        if (sameGate) return;
    }

    if (event->button() == Qt::RightButton) {
        const auto ref = hitNode(scene_, content, origins);
        if (!ref || !isRegular(nodeAt(scene_, *ref))) return;
        const bool isGate = nodeAt(scene_, *ref).role == InstanceRole::Gate;
        store_.selectPath(
            occurrencePath(scene_, *ref)); // the scene stays: selecting changes no layout
        if (isGate) openGateMenu(*ref, pos.toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton) return;

    // Tested before the port and the button, so Shift starts a rubber band even on top of them.
    if (event->modifiers() & Qt::ShiftModifier) {
        beginGesture(RubberBand::press(pointerAt(pos)));
        return;
    }
    if (const auto source = portGate();
        source && within(portCentre(nodeAt(scene_, *source), origins[source->layer]),
                         marks::portRadius + 2, content)) {
        // The valid targets are worked out once at the press, and the gesture keeps them for the
        // whole drag.
        std::unordered_set<std::string> valid;
        for (const LinkCandidate& candidate :
             linkCandidates(store_.active()->project, nodeAt(scene_, *source).nodeId))
            if (candidate.valid) valid.insert(candidate.id);
        beginGesture(LinkDrag::press(*source, pointerAt(pos), frame(origins), std::move(valid)));
        update();
        return;
    }
    if (onButton) {
        // The menu opens at the button's centre, not at the pointer, so it lands in the same place
        // wherever the button was hit.
        const Point c =
            toScreen(view_, addChildCentre(nodeAt(scene_, *gate), origins[gate->layer]));
        openGateMenu(*gate, QPoint(static_cast<int>(c.x), static_cast<int>(c.y)));
        return;
    }
    if (const auto layer = hitHeader(scene_, content, origins)) {
        beginGesture(BlockDrag::press(*layer, pointerAt(pos), frame(origins)));
        return;
    }
    beginGesture(PanGesture::press(pointerAt(pos), frame(origins)));
}

void Canvas::mouseMoveEvent(QMouseEvent* event) {
    const QPointF pos = event->position();
    if (gateMenu_ &&
        pointerLeftMenu(gateMenu_->widget->geometry(), gateMenu_->anchor, pos.toPoint()))
        closeMenus();
    if (std::holds_alternative<std::monostate>(gesture_)) {
        updateHover(contentAt(pos));
        return;
    }
    // Taken before the gesture moves, so the frame shows the blocks where they were last drawn.
    const std::vector<Point> origins = drawnOrigins();
    apply(moveGesture(gesture_, pointerAt(pos), frame(origins)));
    update();
}

void Canvas::updateHover(Point content) {
    const std::vector<Point> origins = drawnOrigins();
    std::optional<NodeRef> over = hitNode(scene_, content, origins);
    Qt::CursorShape cursor = Qt::OpenHandCursor;
    if (!over) {
        // The add-child button and the strip down to the port keep their gate hovered.
        if (const auto gate = portGate()) {
            const SceneNode& node = nodeAt(scene_, *gate);
            const Point origin = origins[gate->layer];
            if (within(addChildCentre(node, origin), marks::addChildRadius, content) ||
                inPortStrip(node, origin, content))
                over = gate;
        }
    }
    // The hit radius is the one used for a press, so the cross appears where a wire can be
    // started.
    if (const auto gate = portGate();
        gate && within(portCentre(nodeAt(scene_, *gate), origins[gate->layer]),
                       marks::portRadius + 2, content))
        cursor = Qt::CrossCursor;
    setCursor(cursor);
    if (over) {
        hoverRelease_.stop();
        setHovered(over);
    } else if (hovered_ && !hoverRelease_.isActive()) {
        // A countdown already running is left alone; restarting it on each move would keep the
        // hover alive as long as the pointer moves.
        hoverRelease_.start();
    }
}

void Canvas::setHovered(std::optional<NodeRef> ref) {
    if (ref == hovered_) return;
    hovered_ = ref;
    update();
}

void Canvas::mouseReleaseEvent(QMouseEvent* event) {
    if (std::holds_alternative<std::monostate>(gesture_)) return;
    // Read while gesture_ still holds the drag: after endGesture() a dragged block would be back
    // at its stored place and the release would see the wrong origins.
    const std::vector<Point> origins = drawnOrigins();
    const Gesture ended = endGesture();
    apply(releaseGesture(ended, pointerAt(event->position()), frame(origins)));
    update();
}

void Canvas::beginGesture(Gesture gesture) {
    gesture_ = std::move(gesture);
    if (const auto cursor = heldCursor(gesture_)) setCursor(*cursor);
}

Gesture Canvas::endGesture() {
    // The gesture is cleared before its outcome is applied, so store changes caused by that
    // outcome find none running.
    Gesture ended = std::exchange(gesture_, std::monostate{});
    if (heldCursor(ended)) setCursor(Qt::OpenHandCursor);
    return ended;
}

void Canvas::apply(const GestureOutcome& outcome) {
    // A new kind of outcome without a handler here does not compile.
    std::visit(
        Overloaded{
            [](std::monostate) {},
            [this](const PanBy& pan) {
                // Stops a focus animation first, which would otherwise undo the shift.
                userCameraAction();
                view_.tx += pan.dx;
                view_.ty += pan.dy;
            },
            [this](const ZoomTo& zoomed) { setView(zoomed.view); },
            [this](const SelectPath& select) { store_.selectPath(select.path); },
            [this](const OpenWireMenu& menu) {
                openWireMenu(menu.target, menu.sourceGate, QPointF(menu.at.x, menu.at.y).toPoint());
            },
            [this](const MoveBlock& move) { store_.moveBreak(move.blockId, move.to.x, move.to.y); },
        },
        outcome);
}

void Canvas::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // On a node the request goes through the view store and comes back to onFocusRequested(),
    // which also selects it. On empty ground the whole drawing is fitted.
    const auto ref = hitNode(scene_, contentAt(event->position()), drawnOrigins());
    if (ref)
        views_.requestFocusNode(nodeAt(scene_, *ref).nodeId, true);
    else
        fitView();
}

void Canvas::wheelEvent(QWheelEvent* event) {
    event->accept();
    const int delta = event->angleDelta().y();
    if (delta == 0) return;
    // setView() stops the animation but does not free the camera from the assistant, so this call
    // is needed as well.
    userCameraAction();
    const QPointF pos = event->position();
    // One event is one step however large its delta, and the two factors are inverses, so a step
    // in and a step out cancel unless a zoom limit intervenes. The point under the pointer is the
    // fixed one.
    setView(zoomAt(view_, delta > 0 ? zoom::wheelStep : 1 / zoom::wheelStep, pos.x(), pos.y()));
}

void Canvas::keyPressEvent(QKeyEvent* event) {
    if (!runKey(*event)) QWidget::keyPressEvent(event);
}

bool Canvas::runKey(const QKeyEvent& event) {
    // Shift is not among these, so Shift+F fits the view too.
    const auto blocked = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    const bool wiring = std::holds_alternative<LinkDrag>(gesture_);
    // Escape counts as used only when there is a wire or menu to cancel; otherwise it goes on to
    // QWidget.
    if (event.key() == Qt::Key_Escape && (wiring || gateMenu_ || wireMenu_)) {
        // A wire holds no cursor of its own, so endGesture() is not needed to restore one.
        if (wiring) gesture_ = std::monostate{};
        closeMenus();
        update();
        return true;
    }
    if (event.key() == Qt::Key_F && !(event.modifiers() & blocked)) {
        fitView();
        return true;
    }
    return false;
}

void Canvas::leaveEvent(QEvent*) {
    // A pan is dropped here without applying an outcome. Other gestures carry on outside the
    // widget.
    if (std::holds_alternative<PanGesture>(gesture_)) endGesture();
    if (hovered_ && !hoverRelease_.isActive()) hoverRelease_.start();
}

void Canvas::contextMenuEvent(QContextMenuEvent* event) {
    event->accept(); // the canvas has its own menus
}

bool Canvas::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const auto ref = hitNode(scene_, contentAt(help->pos()), drawnOrigins());
        // The node under the pointer is looked up directly, since hovered_ may still name one the
        // pointer has left.
        if (ref && nodeAt(scene_, *ref).role != InstanceRole::Marker)
            QToolTip::showText(help->globalPos(),
                               QString::fromStdString(occurrenceLabel(scene_, *ref)), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

// ---- Menus ----

void Canvas::openGateMenu(NodeRef gate, QPoint anchor) {
    closeMenus();
    const SceneNode& node = nodeAt(scene_, gate);
    // The id and label are copied into the entries, which run later, when a rebuild may have
    // replaced the scene this node belongs to.
    const std::string id = node.nodeId;
    const std::string label = occurrenceLabel(scene_, gate);
    const bool intermediate = node.kind == NodeKind::Intermediate;
    auto* menu = new CanvasMenu(this, kGateMenuWidth);
    menu->setObjectName("canvasContextMenu");
    menu->addHeading(QString::fromUtf8(canvas_text::addChildHeading));
    menu->addEntry("menuAddIntermediate", QString::fromUtf8(canvas_text::addIntermediate),
                   [this, id] { store_.addChild(id, NodeKind::Intermediate); });
    menu->addEntry("menuAddBasic", QString::fromUtf8(canvas_text::addBasic),
                   [this, id] { store_.addChild(id, NodeKind::Basic); });
    menu->addEntry("menuAddUndeveloped", QString::fromUtf8(canvas_text::addUndeveloped),
                   [this, id] { store_.addChild(id, NodeKind::Undeveloped); });
    menu->addSeparator();
    menu->addEntry("menuLinkExisting", QString::fromUtf8(canvas_text::linkExisting),
                   [this, id] { emit linkPickerRequested(id); });
    menu->addSeparator();
    menu->addEntry(
        "menuExpandDirect", QString::fromUtf8(canvas_text::expandDirect),
        [this, id, label] { emit expandRequested(id, label, "direct"); }, true);
    menu->addEntry(
        "menuExpandFull", QString::fromUtf8(canvas_text::expandFull),
        [this, id, label] { emit expandRequested(id, label, "full"); }, true);
    if (intermediate) {
        const Project& project = store_.active()->project;
        // breaks may be absent altogether, which counts as not broken. The result only picks the
        // wording, as the entry toggles in both cases.
        const bool broken =
            project.breaks && std::any_of(project.breaks->begin(), project.breaks->end(),
                                          [&](const auto& entry) { return entry.first == id; });
        menu->addSeparator();
        menu->addEntry("menuToggleBreak",
                       QString::fromUtf8(broken ? canvas_text::unbreak : canvas_text::breakHere),
                       [this, id] { store_.toggleBreak(id); });
    }
    connect(menu, &CanvasMenu::chosen, this, &Canvas::closeMenus);
    menu->openAt(anchor);
    // The anchor is kept because mouseMoveEvent() needs it to tell whether the pointer has left
    // the menu.
    gateMenu_ = OpenMenu{menu, id, anchor};
}

void Canvas::openWireMenu(NodeRef target, const std::string& sourceGate, QPoint drop) {
    closeMenus();
    // Moving needs the path, which names one occurrence, while linking needs just the node's id.
    // Both are copied because the scene may change before an entry is chosen.
    const std::vector<std::string> path = occurrencePath(scene_, target);
    const std::string targetId = nodeAt(scene_, target).nodeId;
    auto* menu = new CanvasMenu(this, kWireMenuWidth);
    menu->setObjectName("wireMenu");
    menu->addEntry("wireMove", QString::fromUtf8(canvas_text::wireMove),
                   [this, path, sourceGate] { store_.moveAt(path, sourceGate); });
    menu->addEntry("wireLink", QString::fromUtf8(canvas_text::wireLink),
                   [this, sourceGate, targetId] { store_.link(sourceGate, targetId); });
    connect(menu, &CanvasMenu::chosen, this, &Canvas::closeMenus);
    menu->openAt(drop);
    wireMenu_ = menu;
}

void Canvas::closeMenus() {
    if (gateMenu_) {
        gateMenu_->widget->hide();
        // Deletion waits for the event loop because this can run from the menu's own chosen
        // signal, and deleting the sender at once would pull it away in the middle of its call.
        // Hiding takes effect right away.
        gateMenu_->widget->deleteLater();
        gateMenu_.reset();
    }
    if (wireMenu_) {
        wireMenu_->hide();
        wireMenu_->deleteLater();
        wireMenu_ = nullptr;
    }
}

} // namespace zorvi::ui
