#pragma once
// Typeset formulas as inline objects of a text document: they flow with the
// text, sit on its baseline and paint as vectors at any device pixel ratio;
// one wider than its text column shrinks to fit it.

#include "ui/markdown/math/math_box.hpp"

#include <QObject>
#include <QTextCharFormat>
#include <QTextObjectInterface>
#include <memory>

class QTextDocument;

namespace zorvi::ui::markdown::math {

class MathObjectHandler : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    static constexpr int objectType = QTextFormat::UserObject + 41;

    // Registers the handler with the document's layout once; the document owns it.
    static void install(QTextDocument& document);

    QSizeF intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int position,
                    const QTextFormat& format) override;

private:
    using QObject::QObject;
};

// `base` (the surrounding text's format) turned into a character standing
// for the formula `box`.
QTextCharFormat mathObjectFormat(std::shared_ptr<const MathBox> box, QTextCharFormat base);

} // namespace zorvi::ui::markdown::math
