/*
 * Builds the Help card, a list of page buttons beside a text browser, and fills the browser from
 * Markdown resources. The view store says whether the card is open and which section is wanted;
 * followView compares that with the last request and calls showPage. A click in the side list
 * calls showPage directly and leaves the store's section alone. Margins are set by placeText after
 * each page change and whenever the viewport is resized. Links go to the host first and to the
 * desktop services if that does not succeed.
 */
#include "ui/help/help_dialog.hpp"

#include "ui/ai/ai_commands.hpp"
#include "ui/help/help_pages.hpp"
#include "ui/help/help_texts.hpp"
#include "ui/markdown/markdown_document.hpp"
#include "ui/platform/qt_string.hpp"
#include "ui/platform/when_ready.hpp"
#include "ui/style/colors.hpp"
#include "ui/style/style_sheet.hpp"

#include <QButtonGroup>
#include <QDesktopServices>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextFrame>
#include <QVBoxLayout>
#include <algorithm>

namespace zorvi::ui::help {
namespace {

constexpr int textWidth = 680; // the rendered document at its widest
constexpr int padTop = 26, padSide = 34, padBottom = 40;

// Entries are 13.5 px, rounded to whole pixels as style sheets want them.
QString helpStyleSheet() {
    // The entries are matched by their role property, since their object names differ from page to
    // page.
    return style::styleSheet(QStringLiteral(
        "#helpSide { background: {helpSideList}; border: none;"
        " border-right: 1px solid {hairline}; border-top-left-radius: 12px;"
        " border-bottom-left-radius: 12px; }"
        "#helpCaption { font-size: 12px; color: {ink3}; padding: 0 8px 10px 8px; }"
        "QPushButton[role=\"helpEntry\"] { text-align: left; padding: 8px 10px; border: none;"
        " border-radius: 8px; font-size: 14px; color: {ink2}; background: transparent; }"
        "QPushButton[role=\"helpEntry\"]:checked { color: {ink}; font-weight: 600;"
        " background: {accentSoft}; }"
        "#helpClose { border: none; background: transparent; color: {ink3}; font-size: 17px; }"
        "#helpClose:hover { background: {hoverFill}; border-radius: 6px; }"
        "#helpText { border: none; background: transparent; }"));
}

// A resource that cannot be opened gives an empty string, which showPage renders like any other
// text.
QString documentText(const HelpPage& page) {
    QFile file(qtString(page.resource));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace

// closeButton_ takes pane_ as its parent, so pane_ must stay declared before it in the class:
// members are initialized in declaration order.
HelpDialog::HelpDialog(ViewStore& view, const host::CommandTable& commands, QWidget* parent)
    : OverlayCard({palette::dialogBackdrop, 880, 12, "helpCard", 0.92, 0.88}, parent)
    , view_(view)
    , commands_(commands)
    , entries_(new QButtonGroup(this))
    , browser_(new QTextBrowser)
    , pane_(new QWidget)
    , closeButton_(new QPushButton(qtString(text::closeMark), pane_)) {
    setObjectName("helpDialog");
    setFocusPolicy(Qt::StrongFocus);
    card()->setAccessibleName(qtString(text::helpTitle));
    card()->setStyleSheet(card()->styleSheet() + helpStyleSheet());

    auto* side = new QFrame;
    side->setObjectName("helpSide");
    side->setFixedWidth(168);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(10, 16, 10, 16);
    sideLayout->setSpacing(2);
    auto* caption = new QLabel(qtString(text::helpCaption));
    caption->setObjectName("helpCaption");
    sideLayout->addWidget(caption);
    for (const HelpPage& page : helpPages()) {
        auto* entry = new QPushButton(qtString(page.label));
        // showPage finds the entry to check by the key at the end of this name.
        entry->setObjectName(QStringLiteral("helpEntry-%1").arg(qtString(page.key)));
        entry->setProperty("role", "helpEntry");
        entry->setCheckable(true);
        entry->setCursor(Qt::PointingHandCursor);
        // A QButtonGroup is exclusive by default, so checking one entry unchecks the one before.
        entries_->addButton(entry);
        sideLayout->addWidget(entry);
        // The captured key is a view into the static page table, so it stays valid as long as the
        // program runs.
        connect(entry, &QPushButton::clicked, this, [this, key = page.key] { showPage(key); });
    }
    sideLayout->addStretch();

    browser_->setObjectName("helpText");
    // Stops the browser from following links itself; anchorClicked is still emitted and leads to
    // openLink.
    browser_->setOpenLinks(false);
    browser_->setFrameShape(QFrame::NoFrame);
    browser_->viewport()->installEventFilter(this);
    connect(browser_, &QTextBrowser::anchorClicked, this, &HelpDialog::openLink);

    auto* paneLayout = new QVBoxLayout(pane_);
    paneLayout->setContentsMargins(0, 0, 0, 0);
    paneLayout->addWidget(browser_);
    // The close button is in no layout, so eventFilter places it anew when the pane changes size.
    pane_->installEventFilter(this);

    closeButton_->setObjectName("helpClose");
    closeButton_->setAccessibleName(qtString(text::close));
    closeButton_->setFixedSize(28, 28);
    closeButton_->setCursor(Qt::PointingHandCursor);
    // The browser joined the pane after the button did and would cover it without this.
    closeButton_->raise();

    auto* layout = new QHBoxLayout(card());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(side);
    layout->addWidget(pane_, 1);

    connect(closeButton_, &QPushButton::clicked, this, [this] { view_.setHelpOpen(false); });
    connect(this, &OverlayCard::backdropPressed, this, [this] { view_.setHelpOpen(false); });
    connect(&view_, &ViewStore::changed, this, &HelpDialog::followView);
    followView();
}

// The same height for any width, as a long document scrolls inside the browser.
int HelpDialog::naturalHeight(int) const {
    return 640;
}

// An open card still has to look at the section, so being visible is no reason to return early.
// Comparing with requested_ keeps a choice from the side list: opened on "usage" and switched by
// click to "terms", the card stays on "terms" through unrelated store changes. Opening shows the
// requested page even when it equals the last one.
void HelpDialog::followView() {
    if (!view_.helpOpen()) {
        hide();
        return;
    }
    const bool opening = !isVisible();
    if (opening || view_.helpSection() != requested_) {
        requested_ = view_.helpSection();
        showPage(requested_);
    }
    if (opening) {
        present();
        setFocus();
    }
}

// An unknown key ends at the fallback page, and page_ records the page really shown, not the key
// asked for.
void HelpDialog::showPage(std::string_view key) {
    const HelpPage& page = helpPageFor(key);
    page_ = page.key;
    // An exclusive group refuses to uncheck its current button, so the old entry goes off only
    // when the new one is checked. The match is by suffix, so no page key may be the ending of
    // another.
    for (QAbstractButton* entry : entries_->buttons())
        entry->setChecked(entry->objectName().endsWith(qtString(page.key)));
    markdown::setMarkdown(*browser_->document(), documentText(page).toStdString());
    // The margins belong to the document's root frame, so they are checked again once new content
    // is in.
    placeText();
    // Without these two lines a new page could open at the scroll position of the last one.
    browser_->moveCursor(QTextCursor::Start);
    browser_->verticalScrollBar()->setValue(0);
}

// The document's padding, and its width held to at most 680 px on wide cards.
void HelpDialog::placeText() {
    QTextFrame* root = browser_->document()->rootFrame();
    QTextFrameFormat format = root->frameFormat();
    // A viewport of 800 leaves 800 - 68 - 680 = 52 extra, making the right margin 86 and the text
    // 680 wide. At 712 the result is negative and becomes 0.
    const int extra = std::max(0, browser_->viewport()->width() - 2 * padSide - textWidth);
    // Changing the format lays the document out again, which can toggle the scroll bar, resize the
    // viewport and lead back here; returning when nothing differs ends that round. The other two
    // margins are fixed and set together with these.
    if (format.topMargin() == padTop && format.rightMargin() == padSide + extra) return;
    format.setTopMargin(padTop);
    format.setBottomMargin(padBottom);
    format.setLeftMargin(padSide);
    format.setRightMargin(padSide + extra);
    root->setFrameFormat(format);
}

void HelpDialog::openLink(const QUrl& url) {
    // Without the host's opener, the system opens it.
    whenReady(ai::openUrl(commands_, url.toString().toStdString()), this,
              [url](std::optional<ai::CommandOutcome> done) {
                  if (!done || !done->ok) QDesktopServices::openUrl(url);
              });
}

void HelpDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        view_.setHelpOpen(false);
    else
        OverlayCard::keyPressEvent(event);
}

bool HelpDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        if (watched == browser_->viewport()) placeText();
        // Keeps the 28 px button 12 px from the right edge: in a pane 712 wide its x is 672.
        if (watched == pane_) closeButton_->move(pane_->width() - 12 - 28, 10);
    }
    // Resizes are only observed here and passed on, so the watched widgets still handle them.
    return OverlayCard::eventFilter(watched, event);
}

} // namespace zorvi::ui::help
