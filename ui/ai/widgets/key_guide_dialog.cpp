/*
 * Shows a key guide one step at a time on a card of fixed parts whose contents are swapped. The
 * constructor builds each label and button once; step_ is the only record of the position. Buttons
 * and arrow keys change it through goTo(), which checks the range and calls render() to bring the
 * card in line with the new step. Closing by button, backdrop or Escape ends in QWidget::close(),
 * which also deletes the dialog.
 */
#include "ui/ai/widgets/key_guide_dialog.hpp"

#include "ui/ai/ai_commands.hpp"
#include "ui/ai/ai_texts.hpp"
#include "ui/ai/widgets/ai_icons.hpp"
#include "ui/ai/widgets/ai_style.hpp"
#include "ui/ai/widgets/step_dots.hpp"
#include "ui/platform/qt_string.hpp"
#include "ui/platform/when_ready.hpp"
#include "ui/style/colors.hpp"
#include "ui/style/fonts.hpp"
#include "ui/style/style_sheet.hpp"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace zorvi::ui::ai {
namespace {

// The disabled picture is given explicitly, so a greyed button uses the palette's colour and not a
// shade that Qt derives. It shows on the back button while the guide is at its first step.
QPushButton* roundButton(AiIcon icon, const char* name, std::string_view label, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    setRole(*button, "round");
    button->setFixedSize(34, 34);
    button->setIconSize({16, 16});
    QIcon picture(aiIconPixmap(icon, 16, palette::ink2));
    picture.addPixmap(aiIconPixmap(icon, 16, palette::disabledInk), QIcon::Disabled);
    button->setIcon(picture);
    button->setCursor(Qt::PointingHandCursor);
    button->setAccessibleName(qtString(label));
    // The guide keeps the focus, so the arrow keys always step.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

// Both references are kept, not copied, so the guide and the command table must outlive the
// dialog. The guide needs at least one step, because render() at the end reads steps[0] without a
// check.
KeyGuideDialog::KeyGuideDialog(const KeyGuide& guide, const host::CommandTable& commands,
                               QWidget* parent)
    : OverlayCard({palette::guideBackdrop, 380, 20, "keyGuideCard", 0.94, 0.92}, parent)
    , guide_(guide)
    , commands_(commands) {
    setObjectName("keyGuideDialog");
    // The dialog must be created with new, and a holder needs a QPointer or the like, since a
    // plain pointer would dangle after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    setStyleSheet(aiStyleSheet());
    QFrame* card = this->card();
    card->setFont(style::uiFont(13));

    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    auto* heading = new QLabel(qtString(text::guideTitle(guide.brand)), card);
    heading->setObjectName("keyGuideTitle");
    heading->setFont(style::uiFont(14, QFont::DemiBold));
    header->addWidget(heading, 1);
    auto* closeButton = new QPushButton(card);
    closeButton->setObjectName("keyGuideClose");
    setRole(*closeButton, "icon");
    closeButton->setFixedSize(28, 28);
    closeButton->setIcon(QIcon(aiIconPixmap(AiIcon::Close, 16, palette::ink2)));
    closeButton->setCursor(Qt::PointingHandCursor);
    closeButton->setAccessibleName(qtString(text::close));
    closeButton->setToolTip(qtString(text::close));
    header->addWidget(closeButton);

    stepIcon_ = new QLabel(card);
    stepIcon_->setObjectName("keyGuideIcon");
    stepIcon_->setFixedSize(44, 44);
    stepIcon_->setAlignment(Qt::AlignCenter);
    // A widget's own sheet wins over its ancestors', so this background replaces the transparent
    // one that the shared sheet gives to labels. The same holds for the description's colour
    // below.
    stepIcon_->setStyleSheet(
        style::styleSheet(QStringLiteral("background: {accentSoft}; border-radius: 12px;")));
    counter_ = new QLabel(card);
    counter_->setObjectName("keyGuideCounter");
    setRole(*counter_, "accent");
    counter_->setFont(style::uiFont(12, QFont::DemiBold));
    title_ = new QLabel(card);
    title_->setObjectName("keyGuideStepTitle");
    title_->setFont(style::uiFont(19, QFont::Black));
    title_->setWordWrap(true);
    desc_ = new QLabel(card);
    desc_->setObjectName("keyGuideDesc");
    desc_->setTextFormat(Qt::RichText);
    desc_->setWordWrap(true);
    desc_->setFont(style::uiFont(13.5));
    desc_->setStyleSheet(style::styleSheet(QStringLiteral("color: {ink2};")));
    link_ = new QPushButton(card);
    link_->setObjectName("keyGuideLink");
    setRole(*link_, "outlined");
    link_->setFixedHeight(36);
    link_->setCursor(Qt::PointingHandCursor);
    link_->setLayoutDirection(Qt::RightToLeft); // the arrow after the label
    link_->setIcon(QIcon(aiIconPixmap(AiIcon::ExternalLink, 14, palette::accent)));
    // Overrides only the text and border colours and the weight; radius, padding and hover fill
    // still come from the outlined role.
    link_->setStyleSheet(style::styleSheet(QStringLiteral(
        "QPushButton { color: {accent}; border-color: {accent}; font-weight: 600; }")));

    back_ = roundButton(AiIcon::ArrowLeft, "keyGuideBack", text::guideBack, card);
    next_ = roundButton(AiIcon::ArrowRight, "keyGuideNext", text::guideNext, card);
    dots_ = new StepDots(card);
    dots_->setObjectName("keyGuideDots");
    done_ = new QPushButton(qtString(text::guideDone), card);
    done_->setObjectName("keyGuideDone");
    setRole(*done_, "primary");
    done_->setFixedHeight(34);
    done_->setCursor(Qt::PointingHandCursor);
    auto* footer = new QHBoxLayout;
    footer->addWidget(back_);
    footer->addStretch(1);
    footer->addWidget(dots_);
    footer->addStretch(1);
    footer->addWidget(next_);
    footer->addWidget(done_);

    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(22, 18, 22, 20);
    column->setSpacing(0);
    column->addLayout(header);
    column->addSpacing(16);
    column->addWidget(stepIcon_);
    column->addSpacing(14);
    column->addWidget(counter_);
    column->addSpacing(6);
    column->addWidget(title_);
    column->addSpacing(8);
    column->addWidget(desc_);
    column->addSpacing(16);
    column->addWidget(link_);
    column->addSpacing(20);
    column->addLayout(footer);

    // A focused push button would use the arrow keys itself to move the focus, so these three
    // refuse it just as the round buttons do.
    for (QPushButton* button : {closeButton, link_, done_}) button->setFocusPolicy(Qt::NoFocus);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(this, &OverlayCard::backdropPressed, this, &QWidget::close);
    connect(back_, &QPushButton::clicked, this, [this] {
        if (step_ > 0) goTo(step_ - 1);
    });
    // Needs no check of its own: goTo() ignores a step past the end.
    connect(next_, &QPushButton::clicked, this, [this] { goTo(step_ + 1); });
    connect(done_, &QPushButton::clicked, this, &QWidget::close);
    connect(link_, &QPushButton::clicked, this, &KeyGuideDialog::openLink);
    render();
}

// Accepts 0 to size - 1 and leaves the guide as it is for anything else. With 4 steps, goTo(3)
// shows the last one and goTo(4) does nothing.
void KeyGuideDialog::goTo(std::size_t step) {
    if (step >= guide_.steps.size()) return;
    step_ = step;
    render();
}

// The handled keys return without calling the base class, and the event stays accepted, so they
// don't travel on to the parent widget. Right on the last step and Left on the first are swallowed
// without effect.
void KeyGuideDialog::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        close();
        return;
    case Qt::Key_Right:
        goTo(step_ + 1);
        return;
    case Qt::Key_Left:
        // The index is unsigned, so 0 - 1 would wrap to a huge number; the check keeps that from
        // reaching goTo().
        if (step_ > 0) goTo(step_ - 1);
        return;
    default:
        OverlayCard::keyPressEvent(event);
    }
}

void KeyGuideDialog::openLink() {
    const std::optional<GuideLink>& link = guide_.steps[step_].link;
    if (!link) return;
    // The callback gets its own copy of the address, so it opens the link that was clicked even if
    // the guide has moved to another step by the time the host answers.
    const QUrl url(qtString(link->url));
    // Without the host's launcher, the system opens it.
    whenReady(ai::openUrl(commands_, link->url), this, [url](std::optional<CommandOutcome> done) {
        // An empty answer and an outcome that is not ok are treated alike, as a launch that
        // failed.
        if (!done || !done->ok) QDesktopServices::openUrl(url);
    });
}

// Sets every part that depends on the step, including the ones to hide, so it gives the same card
// whichever step was shown before.
void KeyGuideDialog::render() {
    const GuideStep& step = guide_.steps[step_];
    const std::size_t total = guide_.steps.size();
    stepIcon_->setPixmap(aiIconPixmap(guideIcon(step.icon), 22, palette::accent));
    counter_->setText(qtString(text::guideStep(step_ + 1, total)));
    title_->setText(qtString(step.title));
    desc_->setText(qtString(step.desc));
    link_->setVisible(step.link.has_value());
    if (step.link) link_->setText(qtString(step.link->label) + QStringLiteral(" "));
    back_->setEnabled(step_ > 0);
    // The next and done buttons share one place in the footer, and exactly one of them shows. With
    // 3 steps and step_ at 2, 2 + 1 == 3 makes it the last: done appears, the counter gets 3 of 3,
    // and the dots get the zero-based 2.
    const bool last = step_ + 1 == total;
    next_->setVisible(!last);
    done_->setVisible(last);
    dots_->setSteps(static_cast<int>(total), static_cast<int>(step_));
    // Titles, texts and the link differ in height from step to step, so an open card is placed
    // anew. The constructor's call comes before the first showing and skips this.
    if (isVisible()) place();
    setFocus();
}

} // namespace zorvi::ui::ai
