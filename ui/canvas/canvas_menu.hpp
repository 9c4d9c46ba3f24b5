#pragma once
// A small menu drawn inside the canvas (the gate menu and the wire menu): a
// white card of entries that run their action and close it. The canvas
// decides when it closes otherwise (Escape, a press outside, the pointer
// wandering away).

#include <QFrame>
#include <functional>

class QVBoxLayout;

namespace zorvi::ui {

class CanvasMenu : public QFrame {
    Q_OBJECT

public:
    CanvasMenu(QWidget* parent, int width);

    void addHeading(const QString& text);
    void addEntry(const QString& objectName, const QString& text, std::function<void()> action,
                  bool accent = false);
    void addSeparator();
    // Shows the menu at `anchor` in its parent, placed with menuCorner by the
    // size it is laid out at.
    void openAt(QPoint anchor);

signals:
    void chosen();

private:
    QVBoxLayout* layout_;
};

// The top-left corner of a menu of `size` opened at `anchor` in an area of
// `area`: below the anchor, or above it when it does not fit below, and
// moved so that it stays `inset` px inside the area.
QPoint menuCorner(QPoint anchor, QSize size, QSize area, int inset = 4);
// True when `pointer` is more than `margin` px outside the rectangle covering
// the menu and its anchor.
bool pointerLeftMenu(const QRect& menu, QPoint anchor, QPoint pointer, int margin = 28);

} // namespace zorvi::ui
