#pragma once
// The 7-px strip over the assistant column's right edge: dragging it sets the
// width to the width at the press plus the pointer's travel.

#include <QWidget>
#include <functional>

namespace zorvi::ui::ai {

class ResizeHandle : public QWidget {
    Q_OBJECT

public:
    static constexpr int width = 7;

    // `startWidth` answers the width at the press.
    ResizeHandle(std::function<int()> startWidth, QWidget* parent);

    bool dragging() const { return dragging_; }

signals:
    void dragged(double width);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setDragging(bool dragging);

    std::function<int()> startWidth_;
    bool dragging_ = false;
    double pressX_ = 0;
    int pressWidth_ = 0;
};

} // namespace zorvi::ui::ai
