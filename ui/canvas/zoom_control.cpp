/*
 * Builds a row of two zoom buttons, a percentage label and a fit button, and turns clicks into
 * signals. The control stores no zoom factor: a click only emits a request, and the label changes
 * when showZoom is called. place sizes and positions the control in its parent, and keptFree reads
 * the current size, so place comes first.
 */
#include "ui/canvas/zoom_control.hpp"

#include "ui/canvas/canvas_texts.hpp"
#include "ui/canvas/view_transform.hpp"
#include "ui/style/style_sheet.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace zorvi::ui {
namespace {

constexpr int kMargin = 14; // from the parent's bottom and right edges

QToolButton* zoomButton(QWidget* parent, const char* name, const QString& text, const char* tip,
                        int fontPx) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(QString::fromUtf8(tip));
    button->setFixedSize(28, 26);
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(style::styleSheet("QToolButton { border: none; border-radius: 6px;"
                                            " background: transparent; color: {ink2};"
                                            " font-size: %1px; }"
                                            "QToolButton:hover { background: {hoverFill}; }")
                              .arg(fontPx));
    return button;
}

} // namespace

ZoomControl::ZoomControl(QWidget* parent)
    : QFrame(parent) {
    setObjectName("zoomControl");
    setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the fill and border on this frame; a bare rule would reach the child
    // widgets as well.
    setStyleSheet(style::styleSheet("#zoomControl { background: {surface}; border: "
                                    "1px solid {hairline}; border-radius: 8px; }"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    auto* out = zoomButton(this, "zoomOutButton", "−", canvas_text::zoomOut, 15);
    label_ = new QLabel(this);
    label_->setObjectName("zoomLabel");
    label_->setMinimumWidth(42);
    label_->setAlignment(Qt::AlignCenter);
    label_->setStyleSheet(style::styleSheet(
        "QLabel { font-family: {numeralFonts}; font-size: 12px; color: {ink2}; }"));
    auto* in = zoomButton(this, "zoomInButton", "＋", canvas_text::zoomIn, 15);
    auto* fit = zoomButton(this, "fitButton", "⤢", canvas_text::fit, 13);
    row->addWidget(out);
    row->addWidget(label_);
    row->addWidget(in);
    row->addWidget(fit);
    // The reciprocal makes one click out undo one click in, as long as no limit clamps the zoom: 1
    // to 1.2 and back to 1.
    connect(out, &QToolButton::clicked, this, [this] { emit zoomRequested(1 / zoom::buttonStep); });
    connect(in, &QToolButton::clicked, this, [this] { emit zoomRequested(zoom::buttonStep); });
    connect(fit, &QToolButton::clicked, this, &ZoomControl::fitRequested);
}

void ZoomControl::showZoom(double k) {
    label_->setText(QString::fromStdString(zoomPercentText(k)));
}

void ZoomControl::place() {
    // Sizes first, because move reads width() and height(). In an 800 by 600 parent, a control of
    // 150 by 30 goes to (636, 556). The parent must exist, and a later change of its size needs
    // another call.
    adjustSize();
    move(parentWidget()->width() - width() - kMargin,
         parentWidget()->height() - height() - kMargin);
}

QSize ZoomControl::keptFree() const {
    return size() + QSize(2 * kMargin, 2 * kMargin);
}

} // namespace zorvi::ui
