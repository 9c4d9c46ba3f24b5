#pragma once
// A diagram picture as PNG bytes: the page painted with the same shapes the
// SVG export writes, so the two formats show the same picture.

#include "ui/drawing/diagram_picture.hpp"

#include <QByteArray>
#include <stdexcept>

namespace zorvi::ui {

// The longer side of a raster never exceeds this many pixels; a larger
// picture is shrunk rather than refused, which bounds the raster's memory
// (at most 16000 × 16000 × 4 bytes).
inline constexpr double maxRasterSide = 16000;

// `scale` (1, 2 or 3 from the export dialog), lowered so that the longer side
// of a `width` × `height` page fits the cap. A page without area keeps it.
double effectiveScale(double width, double height, double scale);

struct RasterSize {
    int width;
    int height;
};
// At least one pixel each way.
RasterSize rasterSize(double width, double height, double scale);

// What the user is told when a picture cannot be made, after the export
// dialog's own prefix.
inline constexpr const char* rasterUnavailableText = "无法获取 canvas 上下文";
inline constexpr const char* pngEncodingFailedText = "PNG 编码失败（图过大）";

class RasterError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The whole page stretched onto an RGBA raster of `rasterSize` pixels at
// `effectiveScale`, encoded as PNG. Throws RasterError when the raster cannot
// be allocated or the encoder gives nothing.
QByteArray diagramPng(const DiagramPicture& picture, double scale);

} // namespace zorvi::ui
