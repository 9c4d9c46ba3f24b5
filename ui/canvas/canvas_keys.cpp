/*
 * Passes key presses meant for other widgets in the canvas's window to Canvas::runKey while the
 * canvas is visible.
 */
#include "ui/canvas/canvas_keys.hpp"

#include "ui/canvas/canvas.hpp"
#include "ui/platform/text_entry.hpp"

#include <QApplication>
#include <QKeyEvent>

namespace zorvi::ui {

CanvasKeys::CanvasKeys(Canvas& canvas)
    : QObject(&canvas)
    , canvas_(canvas) {
    // An application-wide filter sees each event before its receiver does; Qt removes it when this
    // object dies with its parent canvas.
    qApp->installEventFilter(this);
}

bool CanvasKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    auto* target = qobject_cast<QWidget*>(watched);
    // The canvas's own presses reach it directly.
    if (!target || target == &canvas_ || !canvas_.isVisible() ||
        target->window() != canvas_.window() || isTextEntry(target))
        return QObject::eventFilter(watched, event);
    // True ends delivery here, so a key the canvas used never reaches the focused widget; false
    // lets it through.
    return canvas_.runKey(static_cast<const QKeyEvent&>(*event));
}

} // namespace zorvi::ui
