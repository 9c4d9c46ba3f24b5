/*
 * Turns a project and the dialog's choices into a preview image, settling the block to show before
 * the picture is laid out and painted. An empty picture or box returns early with a null image,
 * but the block list and block are already filled in.
 */
#include "ui/export/preview_frame.hpp"

#include "ui/drawing/shape_painter.hpp"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace zorvi::ui::exporting {

PreviewFrame buildPreviewFrame(const Project& project, const ExportChoices& choices, QSize box,
                               double pixelRatio) {
    PreviewFrame frame;
    if (choices.perBlock) frame.blocks = previewBlocks(project);
    frame.block = shownBlock(choices, frame.blocks);
    const DiagramPicture picture = diagramPicture(project, previewOptions(choices, frame.block));
    if (picture.width <= 0 || picture.height <= 0 || box.isEmpty()) return frame;

    // An 800×300 picture in a 400×300 box gives fit 0.5; at pixel ratio 2 the scale is 1, so the
    // image has 800×300 pixels and shows as 400×150.
    const double fit = std::min({1.0, box.width() / picture.width, box.height() / picture.height});
    const double scale = fit * pixelRatio;
    const QSize pixels(std::max(1, static_cast<int>(std::lround(picture.width * scale))),
                       std::max(1, static_cast<int>(std::lround(picture.height * scale))));
    frame.image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    frame.image.fill(Qt::transparent);
    QPainter painter(&frame.image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    painter.translate(-picture.x, -picture.y);
    draw::paintShapes(painter, picture.shapes);
    painter.end();
    // Set only after painting, because QPainter would otherwise apply the ratio on top of the
    // scale above.
    frame.image.setDevicePixelRatio(pixelRatio);
    return frame;
}

} // namespace zorvi::ui::exporting
