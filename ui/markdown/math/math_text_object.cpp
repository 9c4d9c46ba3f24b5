#include "ui/markdown/math/math_text_object.hpp"

#include "ui/markdown/math/math_painter.hpp"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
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

Padded padded(const MathBox& box, double scale, const QTextFormat& format) {
    const QFont font = format.toCharFormat().font();
    const double halfX = QFontMetrics(font).xHeight() / 2.0;
    const QFontMetricsF text(font);
    const double ascent = std::max(
        {box.ascent * scale, box.descent * scale + halfX, text.ascent(), text.descent() + halfX});
    return {ascent, ascent - halfX};
}

// A formula wider than the text column of its block shrinks to fit it, as a
// line cannot break inside it and the view does not scroll sideways.
double fittingScale(const MathBox& box, const QTextDocument* document, int position) {
    if (!document || document->textWidth() <= 0 || box.width <= 0) return 1;
    const QTextBlock block = document->findBlock(position);
    const QTextBlockFormat format = block.blockFormat();
    double inset = 2 * document->documentMargin() + format.leftMargin() + format.rightMargin() +
                   format.indent() * document->indentWidth();
    if (const QTextList* list = block.textList())
        inset += list->format().indent() * document->indentWidth();
    const double column = document->textWidth() - inset;
    return column > 0 ? std::min(1.0, column / box.width) : 1;
}

} // namespace

void MathObjectHandler::install(QTextDocument& document) {
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    if (layout->handlerForObject(objectType)) return;
    layout->registerHandler(objectType, new MathObjectHandler(&document));
}

QSizeF MathObjectHandler::intrinsicSize(QTextDocument* document, int position,
                                        const QTextFormat& format) {
    const SharedBox box = boxOf(format);
    if (!box) return {};
    const double scale = fittingScale(*box, document, position);
    const Padded extent = padded(*box, scale, format);
    return {box->width * scale, extent.ascent + extent.descent};
}

void MathObjectHandler::drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document,
                                   int position, const QTextFormat& format) {
    const SharedBox box = boxOf(format);
    if (!box) return;
    const QColor color = format.hasProperty(QTextFormat::ForegroundBrush)
                             ? format.foreground().color()
                             : painter->pen().color();
    const double scale = fittingScale(*box, document, position);
    painter->save();
    painter->translate(rect.topLeft() + QPointF(0, padded(*box, scale, format).ascent));
    painter->scale(scale, scale);
    paintMath(*painter, *box, QPointF(0, 0), color);
    painter->restore();
}

QTextCharFormat mathObjectFormat(std::shared_ptr<const MathBox> box, QTextCharFormat base) {
    base.setObjectType(MathObjectHandler::objectType);
    base.setVerticalAlignment(QTextCharFormat::AlignMiddle);
    base.setProperty(boxProperty, QVariant::fromValue(SharedBox(std::move(box))));
    return base;
}

} // namespace zorvi::ui::markdown::math
