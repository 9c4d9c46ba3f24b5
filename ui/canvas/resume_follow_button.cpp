/*
 * Builds a button whose caption is a rich-text label laid over it, and leaves it hidden. Nothing
 * here reacts to a resize of the parent, so place has to be called again when the parent's width
 * changes.
 */
#include "ui/canvas/resume_follow_button.hpp"

#include "ui/canvas/canvas_texts.hpp"
#include "ui/platform/qt_string.hpp"
#include "ui/style/colors.hpp"
#include "ui/style/style_sheet.hpp"

#include <QHBoxLayout>
#include <QLabel>

namespace zorvi::ui {

ResumeFollowButton::ResumeFollowButton(QWidget* parent)
    : QPushButton(parent) {
    setObjectName("resumeFollowButton");
    setToolTip(QString::fromUtf8(canvas_text::resumeFollowTip));
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(
        style::styleSheet("QPushButton { background: {brand}; border: none; border-radius: 14px; "
                          "padding: 6px 14px; }"));
    // A QPushButton shows only plain text, so a label carries the coloured arrow; the caption is
    // escaped because it joins HTML.
    auto* text =
        new QLabel(QString("<span style=\"color:%1\">▶</span>").arg(qtString(palette::accent)) +
                       QString::fromUtf8(canvas_text::resumeFollow).toHtmlEscaped(),
                   this);
    text->setStyleSheet(style::styleSheet(
        "QLabel { color: {onFill}; font-size: 12.5px; background: transparent; }"));
    // Mouse events over the label reach the button beneath.
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 6, 14, 6);
    row->addWidget(text);
    hide();
}

void ResumeFollowButton::place() {
    // Comes first because the centring reads width(): 120 in a parent of 800 gives x = 340.
    adjustSize();
    move((parentWidget()->width() - width()) / 2, 12);
}

} // namespace zorvi::ui
