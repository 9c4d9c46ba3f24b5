#include "ui/markdown/math/math_text_object.hpp"

#include "ui/markdown/math/math_painter.hpp"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextDocument>
#include <algorithm>

namespace zorvi::ui::markdown::math {
namespace {

using SharedBox = std::shared_ptr<const MathBox>;
constexpr int boxProperty = QTextFormat::UserProperty + 41;

SharedBox boxOf(const QTextFormat& format) {
    return format.property(boxProperty).value<SharedBox>();
}

// A text line sets an object either with its bottom on the baseline, or, for
// AlignMiddle, with its ascent exceeding its descent by half the x-height of
// its format's font, yet paints the latter centred in the line. Both agree
// when the line's ascent also exceeds its descent by that much, which holds
// when every formula in it reaches at least as far up and down as the text.
// So the formula pads its height to that shape and its baseline meets the
// text's, descent included.
struct Padded {
    double ascent;
    double descent;
};

Padded padded(const MathBox& box, const QTextFormat& format) {
    const QFont font = format.toCharFormat().font();
    const double halfX = QFontMetrics(font).xHeight() / 2.0;
    const QFontMetricsF text(font);
    const double ascent =
        std::max({box.ascent, box.descent + halfX, text.ascent(), text.descent() + halfX});
    return {ascent, ascent - halfX};
}

} // namespace

void MathObjectHandler::install(QTextDocument& document) {
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    if (layout->handlerForObject(objectType)) return;
    layout->registerHandler(objectType, new MathObjectHandler(&document));
}

QSizeF MathObjectHandler::intrinsicSize(QTextDocument*, int, const QTextFormat& format) {
    const SharedBox box = boxOf(format);
    if (!box) return {};
    const Padded extent = padded(*box, format);
    return {box->width, extent.ascent + extent.descent};
}

void MathObjectHandler::drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int,
                                   const QTextFormat& format) {
    const SharedBox box = boxOf(format);
    if (!box) return;
    const QColor color = format.hasProperty(QTextFormat::ForegroundBrush)
                             ? format.foreground().color()
                             : painter->pen().color();
    paintMath(*painter, *box, rect.topLeft() + QPointF(0, padded(*box, format).ascent), color);
}

QTextCharFormat mathObjectFormat(std::shared_ptr<const MathBox> box, QTextCharFormat base) {
    base.setObjectType(MathObjectHandler::objectType);
    base.setVerticalAlignment(QTextCharFormat::AlignMiddle);
    base.setProperty(boxProperty, QVariant::fromValue(SharedBox(std::move(box))));
    return base;
}

} // namespace zorvi::ui::markdown::math
