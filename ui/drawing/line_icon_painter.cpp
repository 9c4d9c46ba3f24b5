/*
 * Maps the icon box onto a target rectangle and replays the shapes there; the pixmap version does
 * the same on a transparent picture.
 */
#include "ui/drawing/line_icon_painter.hpp"

#include "ui/drawing/line_icon.hpp"
#include "ui/drawing/shape_painter.hpp"

#include <QPainter>

namespace zorvi::ui::draw {

void paintLineIcon(QPainter& painter, const std::vector<Shape>& icon, const QRectF& box) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(box.topLeft());
    // Each axis has its own factor, so a box that is not square stretches the icon.
    painter.scale(box.width() / line_icon::box, box.height() / line_icon::box);
    paintShapes(painter, icon);
    painter.restore();
}

QPixmap lineIconPixmap(const std::vector<Shape>& icon, int size, qreal pixelRatio) {
    // Size 20 at ratio 2 allocates 40 × 40 pixels, while painting still uses 20 × 20 units.
    QPixmap picture(QSize(size, size) * pixelRatio);
    picture.setDevicePixelRatio(pixelRatio);
    // A new pixmap's content is undefined until filled.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    paintLineIcon(painter, icon, QRectF(0, 0, size, size));
    return picture;
}

} // namespace zorvi::ui::draw
