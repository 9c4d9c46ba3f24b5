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

signals:
    void chosen();

private:
    QVBoxLayout* layout_;
};

// The menu's top-left corner: the anchor, moved so that a menu of `size`
// stays `inset` px inside an area of `area`.
QPoint clampedMenuCorner(QPoint anchor, QSize size, QSize area, int inset = 4);
// True when `pointer` is more than `margin` px outside the rectangle covering
// the menu and its anchor.
bool pointerLeftMenu(const QRect& menu, QPoint anchor, QPoint pointer, int margin = 28);

} // namespace zorvi::ui
