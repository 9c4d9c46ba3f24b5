/*
 * Builds the About card and keeps it in step with the view store. The close button, the backdrop
 * and Escape only clear aboutOpen in the store; followView, connected to the store's changed
 * signal, then does the showing and hiding. Left presses on the version label come in through an
 * event filter, go to the click counter with the clock's time, and at the firing click flip the
 * trace and redraw the line. The mail button asks the host to open the link and turns to the
 * desktop services when that does not succeed.
 */
#include "ui/help/about_dialog.hpp"

#include "ui/ai/ai_commands.hpp"
#include "ui/drawing/shape_painter.hpp"
#include "ui/help/help_texts.hpp"
#include "ui/platform/qt_string.hpp"
#include "ui/platform/when_ready.hpp"
#include "ui/style/colors.hpp"
#include "ui/style/fonts.hpp"
#include "ui/style/style_sheet.hpp"

#include <QDesktopServices>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace zorvi::ui::help {
namespace {

// The product's mark: a dark rounded tile with a small fault tree in the mark's pink.
QPixmap logoPixmap(int size, qreal ratio) {
    // The pixmap holds size times ratio physical pixels, while the painter works in logical units:
    // with size 72 and ratio 2 it is 144 pixels wide and the drawing still runs from 0 to 72.
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // A new QPixmap has undefined contents, so without this the corners outside the rounded tile
    // could show garbage.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(draw::cssColor(palette::brand));
    painter.drawRoundedRect(QRectF(0, 0, size, size), size * 0.23, size * 0.23);
    // The tree is laid out on a 72-unit grid and scaled by u: at size 36, u is 0.5 and the pen 1.5
    // wide.
    const qreal u = size / 72.0;
    QPen pen(draw::cssColor(palette::productMark), 3 * u);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(26 * u, 14 * u, 20 * u, 12 * u), 3 * u, 3 * u);
    painter.drawLine(QPointF(36 * u, 26 * u), QPointF(36 * u, 34 * u));
    painter.drawLine(QPointF(20 * u, 34 * u), QPointF(52 * u, 34 * u));
    // Each circle's top lies at 50 - 7 = 43, and half the 3-unit pen brings its edge to 41.5, so
    // it meets the line that ends at 42.
    for (const qreal x : {20.0, 36.0, 52.0}) {
        painter.drawLine(QPointF(x * u, 34 * u), QPointF(x * u, 42 * u));
        painter.drawEllipse(QPointF(x * u, 50 * u), 7 * u, 7 * u);
    }
    return pixmap;
}

// Only %1 is filled here; the names in braces pass through arg untouched and reach
// style::styleSheet as they are.
QString aboutStyleSheet() {
    const QString mono = style::cssFontFamily(style::monoFontFamilies());
    return style::styleSheet(
        QStringLiteral("#aboutName { color: {ink}; }"
                       "#aboutVersion { font-size: 12px; color: {ink3}; }"
                       "#aboutRule { background: {hairline}; }"
                       "#aboutMaker { font-size: 13px; color: {ink2}; }"
                       "#aboutMail { font-size: 13px; color: {accent}; border: none;"
                       " background: transparent; font-family: %1; }"
                       "#aboutClose { height: 32px; padding: 0 20px; border: 1px solid {line};"
                       " border-radius: 7px; background: {surface}; color: {ink2};"
                       " font-size: 13px; }")
            .arg(mono));
}

} // namespace

// The labels and buttons start without a parent. Adding them to the card's layout gives them one,
// so Qt deletes them along with the card.
AboutDialog::AboutDialog(ViewStore& view, ai::AssistantTrace& trace,
                         const host::CommandTable& commands, const Clock& clock, QWidget* parent)
    : OverlayCard({palette::dialogBackdrop, 340, 12, "aboutCard", 0.94, 0.92}, parent)
    , view_(view)
    , trace_(trace)
    , commands_(commands)
    , clock_(clock)
    , version_(new QLabel) {
    setObjectName("aboutDialog");
    setFocusPolicy(Qt::StrongFocus);
    card()->setAccessibleName(qtString(text::aboutTitle));
    // Appended, because setStyleSheet replaces the whole sheet and the card would lose the rules
    // it already has.
    card()->setStyleSheet(card()->styleSheet() + aboutStyleSheet());

    auto* logo = new QLabel;
    logo->setObjectName("aboutLogo");
    logo->setPixmap(logoPixmap(72, devicePixelRatioF()));
    logo->setFixedSize(72, 72);
    logo->setAccessibleName(qtString(text::productName));

    auto* name = new QLabel(qtString(text::productName));
    name->setObjectName("aboutName");
    // The style sheet gives aboutName a colour only, so size, weight and spacing come from this
    // font.
    QFont nameFont = style::uiFont(21, QFont::Bold);
    nameFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    name->setFont(nameFont);

    version_->setObjectName("aboutVersion");
    // renderVersion may add a coloured span, so the format is fixed instead of guessed from the
    // text.
    version_->setTextFormat(Qt::RichText);
    // A QLabel has no clicked signal; its mouse presses are picked up in eventFilter.
    version_->installEventFilter(this);

    auto* rule = new QFrame;
    rule->setObjectName("aboutRule");
    rule->setFixedSize(200, 1);

    auto* maker = new QLabel(qtString(text::makerName));
    maker->setObjectName("aboutMaker");

    auto* mail = new QPushButton(qtString(text::contactEmail));
    mail->setObjectName("aboutMail");
    mail->setToolTip(qtString(text::mailTip));
    mail->setCursor(Qt::PointingHandCursor);
    mail->setFlat(true);

    auto* closeButton = new QPushButton(qtString(text::close));
    closeButton->setObjectName("aboutClose");
    closeButton->setCursor(Qt::PointingHandCursor);
    closeButton->setFixedHeight(32);

    auto* layout = new QVBoxLayout(card());
    layout->setContentsMargins(24, 26, 24, 24);
    layout->setSpacing(0);
    layout->addWidget(logo, 0, Qt::AlignHCenter);
    layout->addSpacing(12);
    layout->addWidget(name, 0, Qt::AlignHCenter);
    layout->addSpacing(3);
    layout->addWidget(version_, 0, Qt::AlignHCenter);
    layout->addSpacing(16);
    layout->addWidget(rule, 0, Qt::AlignHCenter);
    layout->addSpacing(14);
    layout->addWidget(maker, 0, Qt::AlignHCenter);
    layout->addWidget(mail, 0, Qt::AlignHCenter);
    layout->addSpacing(18);
    layout->addWidget(closeButton, 0, Qt::AlignHCenter);

    connect(mail, &QPushButton::clicked, this, &AboutDialog::mailMaker);
    connect(closeButton, &QPushButton::clicked, this, [this] { view_.setAboutOpen(false); });
    connect(this, &OverlayCard::backdropPressed, this, [this] { view_.setAboutOpen(false); });
    connect(&view_, &ViewStore::changed, this, &AboutDialog::followView);
    // Fills the label while the card is still closed. followView then covers a store that was
    // already open before the connection existed, for which no changed signal would come.
    renderVersion();
    followView();
}

// The lambda holds its own copy of the URL, since the outcome may arrive after this method has
// returned. An empty outcome and one that is not ok both lead to the fall-back.
void AboutDialog::mailMaker() {
    const std::string link = text::mailLink();
    const QUrl url(qtString(link));
    // Without the host's opener, the system opens it.
    whenReady(ai::openUrl(commands_, link), this, [url](std::optional<ai::CommandOutcome> done) {
        if (!done || !done->ok) QDesktopServices::openUrl(url);
    });
}

// Runs on every change of the store, so it must do nothing when visibility already matches.
// Otherwise an unrelated change would clear switched_ and wipe the trace note from an open card.
void AboutDialog::followView() {
    const bool open = view_.aboutOpen();
    if (open == isVisible()) return;
    if (!open) {
        hide();
        return;
    }
    // Cleared before renderVersion, so a reopened card starts with the plain version line.
    switched_ = false;
    renderVersion();
    present();
    setFocus();
}

// Clicks that do not fire end at the first line. The firing one flips the trace, which lives
// outside the dialog and keeps its state after closing; switched_ has to be set before the redraw
// or the note would not appear.
void AboutDialog::versionClicked() {
    if (!clicks_.click(clock_.now())) return;
    trace_.setEnabled(!trace_.enabled());
    switched_ = true;
    renderVersion();
}

void AboutDialog::renderVersion() {
    // The label reads rich text, so a "<" or "&" in the line has to be escaped to show as itself.
    QString line = qtString(text::versionLine(ZORVI_VERSION)).toHtmlEscaped();
    if (switched_) {
        const std::string_view note = trace_.enabled() ? text::traceOn : text::traceOff;
        // Passing both values to one arg call fills them in a single pass, so a percent sign in
        // the first cannot be taken for a placeholder.
        line += QStringLiteral("<span style=\"color: %1\">%2</span>")
                    .arg(qtString(palette::accent), qtString(note).toHtmlEscaped());
    }
    version_->setText(line);
}

void AboutDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        view_.setAboutOpen(false);
    else
        OverlayCard::keyPressEvent(event);
}

bool AboutDialog::eventFilter(QObject* watched, QEvent* event) {
    // The type is tested before the cast, so only real mouse events are read as QMouseEvent.
    if (watched == version_ && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        versionClicked();
        // Consumes the press, so the label itself does not handle it.
        return true;
    }
    return OverlayCard::eventFilter(watched, event);
}

} // namespace zorvi::ui::help
