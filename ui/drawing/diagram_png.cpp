#include "ui/drawing/diagram_png.hpp"

#include "ui/drawing/shape_painter.hpp"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace zorvi::ui {
namespace {

constexpr double cssPixelsPerInch = 96;
constexpr double metersPerInch = 0.0254;

} // namespace

double effectiveScale(double width, double height, double scale) {
    if (width <= 0 || height <= 0) return scale;
    const double longer = std::max(width, height);
    return longer * scale > maxRasterSide ? maxRasterSide / longer : scale;
}

RasterSize rasterSize(double width, double height, double scale) {
    const double s = effectiveScale(width, height, scale);
    const auto side = [s](double length) {
        return static_cast<int>(std::max(1.0, std::round(length * s)));
    };
    return {side(width), side(height)};
}

QByteArray diagramPng(const DiagramPicture& picture, double scale) {
    const RasterSize size = rasterSize(picture.width, picture.height, scale);
    // Premultiplied is the painter's fast format.
    QImage image(size.width, size.height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) throw RasterError(rasterUnavailableText);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        if (!painter.isActive()) throw RasterError(rasterUnavailableText);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        if (picture.width > 0 && picture.height > 0) {
            painter.scale(size.width / picture.width, size.height / picture.height);
            painter.translate(-picture.x, -picture.y);
            // Outlined text: the SVG of the same picture fills the same outlines.
            draw::paintShapes(painter, picture.shapes, draw::TextRendering::Outlines);
        }
    }
    // In place: the PNG writer would otherwise make its own straight-alpha
    // copy of the whole raster.
    image.convertTo(QImage::Format_ARGB32);
    // A page unit is a CSS pixel (1/96 inch) at every scale, so a word
    // processor inserts the picture at the page's size, not at its pixels'.
    const int dotsPerMeter = static_cast<int>(std::lround(
        cssPixelsPerInch * effectiveScale(picture.width, picture.height, scale) / metersPerInch));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image) || png.isEmpty()) throw RasterError(pngEncodingFailedText);
    return png;
}

} // namespace zorvi::ui
