/*
 * Builds a row of checkable buttons and keeps one of them checked without a button group. The
 * checked state, the shadow and the current index change together in setCurrent, which the
 * constructor, the click handler and outside callers share. Only a click emits `chosen`, so
 * setting the index from code does not echo back as a user's choice.
 */
#include "ui/export/segmented_control.hpp"

#include "ui/drawing/shape_painter.hpp"
#include "ui/platform/qt_string.hpp"
#include "ui/style/colors.hpp"
#include "ui/style/fonts.hpp"
#include "ui/style/style_sheet.hpp"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QPushButton>

namespace zorvi::ui::exporting {

SegmentedControl::SegmentedControl(
    const std::vector<std::pair<const char*, std::string_view>>& segments, QWidget* parent)
    : QFrame(parent) {
    setProperty("role", "segmented");
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(style::styleSheet(R"(
QFrame[role="segmented"] { background: {well}; border-radius: 7px; }
QFrame[role="segmented"] QPushButton { background: transparent; border: none; border-radius: 5px;
  padding: 5px 0; color: {ink2}; }
QFrame[role="segmented"] QPushButton:checked { background: {surface}; color: {ink};
  font-weight: 600; }
)"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(3, 3, 3, 3); // 2.5 px, on whole pixels
    row->setSpacing(2);
    for (const auto& [name, label] : segments) {
        auto* button = new QPushButton(qtString(label), this);
        button->setObjectName(name);
        button->setCheckable(true);
        button->setFont(style::uiFont(11.5));
        button->setCursor(Qt::PointingHandCursor);
        // Taken before the button is appended, so it equals the button's position in `buttons_`.
        const int index = static_cast<int>(buttons_.size());
        connect(button, &QPushButton::clicked, this, [this, index] {
            // Qt has already toggled the button by now, so pressing the chosen segment has just
            // unchecked it; this checks it again.
            setCurrent(index);
            emit chosen(index);
        });
        row->addWidget(button, 1);
        buttons_.push_back(button);
    }
    setCurrent(0);
}

// An index outside the row leaves no button checked.
void SegmentedControl::setCurrent(int index) {
    current_ = index;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        QPushButton* button = buttons_[i];
        const bool chosen = static_cast<int>(i) == index;
        button->setChecked(chosen);
        // The chosen segment stands out by a faint shadow.
        if (chosen && !button->graphicsEffect()) {
            auto* shadow = new QGraphicsDropShadowEffect(button);
            shadow->setBlurRadius(3);
            shadow->setOffset(0, 1);
            shadow->setColor(draw::cssColor(palette::segmentShadow));
            button->setGraphicsEffect(shadow);
        } else if (!chosen) {
            // Removing the effect also deletes it, so a segment chosen again needs a new shadow.
            button->setGraphicsEffect(nullptr);
        }
    }
}

} // namespace zorvi::ui::exporting
