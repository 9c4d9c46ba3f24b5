/*
 * Shows a trace as a header with an entry count and two buttons above a scrolling pane. Data flows
 * one way: the trace signals a change, reread() takes a snapshot, and the count and the pane are
 * both set from that same snapshot. The buttons act on the trace or the clipboard and never on the
 * pane. The trace is held by reference and must outlive the view.
 */
#include "ui/ai/widgets/trace_view.hpp"

#include "ui/ai/trace/trace_texts.hpp"
#include "ui/ai/widgets/trace_pane.hpp"
#include "ui/drawing/shape_painter.hpp"
#include "ui/platform/qt_string.hpp"
#include "ui/style/colors.hpp"
#include "ui/style/fonts.hpp"
#include "ui/style/style_sheet.hpp"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace zorvi::ui::ai {
namespace {

constexpr int kRadius = 8;

// The selectors depend on the object name given to the header in the constructor; renaming one
// without the other loses the styling.
QString headerStyleSheet() {
    return style::styleSheet(QStringLiteral(
        "#trace-header { border-bottom: 1px solid {traceHairline}; background: transparent; }"
        "#trace-header QLabel { color: {traceHeaderInk}; font-family: {monoFonts};"
        " font-size: 11px; }"
        "#trace-header QPushButton { color: {traceHeaderInk}; background: transparent;"
        " border: 1px solid {traceButtonLine}; border-radius: 4px; padding: 1px 8px;"
        " font-size: 11px; }"
        "#trace-header QPushButton:hover { background: {traceButtonHover}; color: {traceInk}; }"));
}

QPushButton* headerButton(std::string_view title, const char* name, QWidget* parent) {
    auto* button = new QPushButton(qtString(title), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setCursor(Qt::PointingHandCursor);
    // Clicking a button leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

TraceView::TraceView(AssistantTrace& trace, QWidget* parent)
    : QWidget(parent)
    , trace_(trace)
    , count_(new QLabel)
    , pane_(new TracePane) {
    setObjectName(QStringLiteral("trace-view"));

    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("trace-header"));
    header->setAttribute(Qt::WA_StyledBackground);
    header->setStyleSheet(headerStyleSheet());
    count_->setObjectName(QStringLiteral("trace-count"));
    auto* subtitle = new QLabel(qtString(text::traceSubtitle));
    subtitle->setObjectName(QStringLiteral("trace-subtitle"));
    auto* copy = headerButton(text::traceCopy, "trace-copy", header);
    auto* clear = headerButton(text::traceClear, "trace-clear", header);

    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(12, 5, 8, 5);
    row->setSpacing(6);
    // The label was created without a parent; adding it to the header's layout gives it one, and
    // with it an owner.
    row->addWidget(count_);
    row->addWidget(subtitle);
    row->addStretch();
    row->addWidget(copy);
    row->addWidget(clear);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    // The stretch of 1 gives the pane all the height that the header leaves.
    layout->addWidget(pane_, 1);

    connect(copy, &QPushButton::clicked, this, &TraceView::copyLog);
    // Goes straight to the trace, as the pane gets its rows only through reread().
    connect(clear, &QPushButton::clicked, &trace_, &AssistantTrace::clear);
    connect(&trace_, &AssistantTrace::changed, this, &TraceView::reread);
    // The signal reports later changes only, so what the trace already holds is read here.
    reread();
}

void TraceView::reread() {
    if (trace_.version() == shownVersion_) return;
    // Noted before the snapshot is taken: a change falling in between would at worst cause one
    // more read, whereas the other order could mark it as shown when it is not.
    shownVersion_ = trace_.version();
    const std::vector<TraceEntry> entries = trace_.snapshot();
    count_->setText(QString::number(entries.size()) + qtString(text::traceCountSuffix));
    pane_->setEntries(entries);
}

void TraceView::copyLog() const {
    // Uses a fresh snapshot instead of the pane's rows, whose texts are altered for display.
    QGuiApplication::clipboard()->setText(qtString(traceLogText(trace_.snapshot())));
}

void TraceView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Lies behind the whole view; the header and the pane's viewport have no fill of their own, so
    // the rounded corners stay visible.
    painter.setBrush(draw::cssColor(palette::traceFill));
    painter.drawRoundedRect(QRectF(rect()), kRadius, kRadius);
}

} // namespace zorvi::ui::ai
