#pragma once
// The canvas's single keys work for its whole window: F fits the view and
// Escape ends a wire or closes the canvas's menus whichever widget has the
// focus (a tool-bar button, a results table, nothing at all after start-up),
// except while the user types in a text field.

#include <QObject>

namespace zorvi::ui {

class Canvas;

class CanvasKeys : public QObject {
    Q_OBJECT

public:
    // Watches the application's key presses for as long as the canvas lives.
    explicit CanvasKeys(Canvas& canvas);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Canvas& canvas_;
};

} // namespace zorvi::ui
