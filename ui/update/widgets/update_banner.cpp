/*
 * Draws the banner from the store's state and keeps none of its own. Clicks call the store's
 * openDialog and dismiss; the store answers with changed(), and refresh() then sets visibility and
 * version text. The message and the link sit centred in a row, while the dismiss button is left
 * out of the layout and placed by resizeEvent.
 */
#include "ui/update/widgets/update_banner.hpp"

#include "ui/style/fonts.hpp"
#include "ui/style/style_sheet.hpp"
#include "ui/update/update_store.hpp"
#include "ui/update/update_texts.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace zorvi::ui::update {

UpdateBanner::UpdateBanner(UpdateStore& store, QWidget* parent)
    : QWidget(parent)
    , store_(store)
    , message_(new QLabel(this)) {
    setObjectName("updateBanner");
    // A QWidget subclass does not paint its style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setFixedHeight(30);
    setStyleSheet(style::styleSheet(
        "QWidget#updateBanner { background: {accentSoft}; border-bottom: 1px solid {hairline}; }"
        "QLabel { color: {ink}; background: transparent; }"
        "QPushButton#updateBannerView { color: {brand}; border: none; background: transparent;"
        " padding: 0; }"
        "QPushButton#updateBannerDismiss { color: {ink3}; border: none; background: transparent;"
        " padding: 0; }"));
    message_->setFont(style::uiFont(12.5, QFont::DemiBold));
    message_->setTextFormat(Qt::RichText);
    auto* view = new QPushButton(QString::fromUtf8(texts::bannerView), this);
    view->setObjectName("updateBannerView");
    view->setToolTip(QString::fromUtf8(texts::bannerViewTip));
    view->setFont(style::uiFont(12.5, QFont::DemiBold));
    view->setCursor(Qt::PointingHandCursor);
    auto* dismiss = new QPushButton(QString::fromUtf8(texts::bannerClose), this);
    dismiss->setObjectName("updateBannerDismiss");
    dismiss->setToolTip(QString::fromUtf8(texts::bannerCloseTip));
    // The visible label is just a glyph, so assistive tools get the tooltip's wording as the name.
    dismiss->setAccessibleName(QString::fromUtf8(texts::bannerCloseTip));
    dismiss->setFont(style::uiFont(14));
    dismiss->setCursor(Qt::PointingHandCursor);
    // resizeEvent uses this pointer, so it has to be set before the banner can first be shown.
    dismiss_ = dismiss;

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addStretch();
    row->addWidget(message_);
    row->addWidget(view);
    row->addStretch();

    connect(view, &QPushButton::clicked, &store_, &UpdateStore::openDialog);
    connect(dismiss, &QPushButton::clicked, &store_, &UpdateStore::dismiss);
    connect(&store_, &UpdateStore::changed, this, &UpdateBanner::refresh);
    // The store may already know of an update when the banner is built, and no signal would
    // announce it again.
    refresh();
}

void UpdateBanner::refresh() {
    // Runs before the info check, so the banner is also hidden while no check has succeeded.
    setVisible(store_.bannerVisible());
    if (!store_.info()) return;
    // The label renders rich text, so the version is escaped; otherwise a "<" in it would be read
    // as markup.
    message_->setText(QString::fromUtf8(texts::bannerLead).toHtmlEscaped() + "<b>v" +
                      QString::fromStdString(store_.info()->latest).toHtmlEscaped() + "</b>");
}

void UpdateBanner::resizeEvent(QResizeEvent*) {
    // At the right edge, 12 px in, outside the centred row.
    dismiss_->adjustSize();
    // In a banner 1000 wide and 30 high, a button of 20 by 24 lands at x = 1000 - 12 - 20 = 968
    // and y = (30 - 24) / 2 = 3.
    dismiss_->move(width() - 12 - dismiss_->width(), (height() - dismiss_->height()) / 2);
}

} // namespace zorvi::ui::update
