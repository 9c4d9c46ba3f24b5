#pragma once
// The zoom control in the canvas's lower-right corner: zoom out, the zoom as
// a percentage, zoom in, and fit. It asks the canvas to zoom or fit, and
// shows the zoom the canvas tells it.

#include <QFrame>
#include <QSize>

class QLabel;

namespace zorvi::ui {

class ZoomControl : public QFrame {
    Q_OBJECT

public:
    explicit ZoomControl(QWidget* parent);

    void showZoom(double k);
    // Sized to its contents, in its parent's lower-right corner.
    void place();
    // The corner that fitting keeps free of content: the control with its
    // margin on every side.
    QSize keptFree() const;

signals:
    void zoomRequested(double factor);
    void fitRequested();

private:
    QLabel* label_;
};

} // namespace zorvi::ui
