/*
 * A label floats near the top of the window and follows the store: each change signal either hides
 * it or gives it the current text, centres it and raises it above its siblings. An event filter on
 * the window repeats the centring on resize.
 */
#include "ui/update/widgets/update_notice.hpp"

#include "ui/drawing/shape_painter.hpp"
#include "ui/style/colors.hpp"
#include "ui/style/fonts.hpp"
#include "ui/style/style_sheet.hpp"
#include "ui/update/update_store.hpp"

#include <QEvent>
#include <QGraphicsDropShadowEffect>

namespace zorvi::ui::update {

UpdateNotice::UpdateNotice(UpdateStore& store, QWidget* window)
    : QLabel(window)
    , store_(store) {
    setObjectName("updateNotice");
    setFont(style::uiFont(12.5));
    setStyleSheet(style::styleSheet("QLabel#updateNotice { background: {ink}; color: {onFill};"
                                    " border-radius: 8px; padding: 7px 14px; }"));
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(20);
    shadow->setOffset(0, 6);
    shadow->setColor(draw::cssColor(palette::overlayShadow));
    setGraphicsEffect(shadow);
    hide();
    // place() works out the position by hand, so the window's resizes must be watched to keep it
    // centred.
    window->installEventFilter(this);
    connect(&store_, &UpdateStore::changed, this, &UpdateNotice::refresh);
}

void UpdateNotice::refresh() {
    if (!store_.toast()) return hide();
    setText(QString::fromStdString(*store_.toast()));
    place();
    show();
    raise();
}

void UpdateNotice::place() {
    // The label takes the size of its new text first, since the move uses width(): 200 wide in a
    // 1000 wide window gives x = 400.
    adjustSize();
    move((parentWidget()->width() - width()) / 2, 10);
}

bool UpdateNotice::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible()) place();
    return QLabel::eventFilter(watched, event);
}

} // namespace zorvi::ui::update
