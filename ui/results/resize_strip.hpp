#pragma once
// A thin strip on a panel's top edge that reports how far it is dragged.

#include <QWidget>

namespace zorvi::ui {

class ResizeStrip : public QWidget {
    Q_OBJECT

public:
    explicit ResizeStrip(QWidget* parent = nullptr);

    static constexpr int kThickness = 7;

signals:
    void dragStarted();
    // Vertical travel since the press, downwards positive.
    void dragged(int travel);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool dragging_ = false;
    double pressY_ = 0;
};

} // namespace zorvi::ui
