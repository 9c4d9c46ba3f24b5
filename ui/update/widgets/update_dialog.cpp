/*
 * Builds the update card once and afterwards redraws it from the store. Each changed() signal
 * leads to refresh(), which hides the dialog or fills in the version, notes, progress and status,
 * then lets rebuildFooter() swap the buttons if the download status is a new one. The buttons call
 * the store directly, and closing goes through the store too, so its open flag and the visible
 * dialog stay in step.
 */
#include "ui/update/widgets/update_dialog.hpp"

#include "ui/style/colors.hpp"
#include "ui/style/fonts.hpp"
#include "ui/style/style_sheet.hpp"
#include "ui/update/update_store.hpp"
#include "ui/update/update_texts.hpp"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace zorvi::ui::update {
namespace {

QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The object name identifies a button to lookups such as those in the tests, since the label
// differs from state to state.
QPushButton* button(const char* label, const char* name, bool primary, QWidget* parent) {
    auto* b = new QPushButton(text(label), parent);
    b->setObjectName(name);
    // The style sheet selects on this property. It is set before the button is first shown,
    // because Qt does not restyle a widget by itself when a dynamic property changes later.
    b->setProperty("primary", primary);
    b->setFixedHeight(32);
    b->setFont(style::uiFont(13));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

void fade(QWidget* widget, qreal opacity) {
    auto* effect = new QGraphicsOpacityEffect(widget);
    effect->setOpacity(opacity);
    // The widget takes ownership and deletes the effect it had before, so repeated calls during a
    // download do not pile up.
    widget->setGraphicsEffect(effect);
}

} // namespace

UpdateDialog::UpdateDialog(UpdateStore& store, QWidget* parent)
    : OverlayCard({palette::dialogBackdrop, 460, 12, "updateDialogCard", 0.94, 0.92}, parent)
    , store_(store)
    , version_(new QLabel)
    , notesCaption_(new QLabel(text(texts::notesCaption)))
    , notes_(new QPlainTextEdit)
    , progress_(new QProgressBar)
    , status_(new QLabel)
    , footer_(new QWidget) {
    setObjectName("updateDialog");
    setAccessibleName(text(texts::dialogTitle));
    // Appends to the card's existing sheet, since setting a new one alone would drop the rules
    // already there.
    card()->setStyleSheet(
        card()->styleSheet() +
        style::styleSheet(
            "QFrame#updateDialogCard { border: 1px solid {line}; }"
            "QLabel { color: {ink}; background: transparent; }"
            "QLabel#updateDialogHeader { border-bottom: 1px solid {hairline}; padding: 14px 18px; }"
            "QLabel#updateVersionLine { color: {ink2}; }"
            "QLabel#updateNotesCaption { color: {ink3}; }"
            "QPlainTextEdit#updateNotes { border: 1px solid {line}; border-radius: 8px;"
            " padding: 10px 12px; color: {ink2}; background: {panel}; }"
            "QProgressBar#updateProgress { border: none; border-radius: 4px;"
            " background: {hairline}; }"
            "QProgressBar#updateProgress::chunk { border-radius: 4px; background: {brand}; }"
            "QWidget#updateFooter { border-top: 1px solid {hairline}; }"
            "QPushButton { border-radius: 7px; padding: 0 16px; background: {surface};"
            " border: 1px solid {line}; color: {ink2}; }"
            "QPushButton[primary=\"true\"] { background: {brand}; border: none; color: {onFill}; }"
            "QPushButton[primary=\"true\"]:disabled { color: {onFill}; }"));

    auto* header = new QLabel(text(texts::dialogTitle));
    header->setObjectName("updateDialogHeader");
    header->setFont(style::uiFont(15, QFont::DemiBold));

    auto* logo = new QLabel(QStringLiteral("Z"));
    logo->setObjectName("updateLogo");
    logo->setFixedSize(46, 46);
    logo->setAlignment(Qt::AlignCenter);
    logo->setFont(style::uiFont(22, QFont::Bold));
    logo->setStyleSheet(style::styleSheet(
        "QLabel#updateLogo { background: {brand}; color: {productMark}; border-radius: 10px; }"));
    auto* headline = new QLabel(text(texts::headline));
    headline->setFont(style::uiFont(15, QFont::DemiBold));
    version_->setObjectName("updateVersionLine");
    version_->setFont(style::uiFont(13));
    version_->setWordWrap(true);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(headline);
    titles->addWidget(version_);
    auto* top = new QHBoxLayout;
    top->setSpacing(14);
    // Keeps the logo at the top when the version line wraps and the text column grows taller.
    top->addWidget(logo, 0, Qt::AlignTop);
    top->addLayout(titles, 1);

    notesCaption_->setObjectName("updateNotesCaption");
    notesCaption_->setFont(style::uiFont(12.5));
    notes_->setObjectName("updateNotes");
    notes_->setReadOnly(true);
    notes_->setFont(style::uiFont(13));
    // Longer notes scroll inside the box instead of stretching the card.
    notes_->setMaximumHeight(200);
    progress_->setObjectName("updateProgress");
    progress_->setFixedHeight(8);
    // The percentage appears in the status line instead, as the bar is only 8 px high.
    progress_->setTextVisible(false);
    status_->setObjectName("updateStatus");
    status_->setWordWrap(true);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(18, 18, 18, 18);
    body->setSpacing(10);
    body->addLayout(top);
    body->addWidget(notesCaption_);
    body->addWidget(notes_);
    body->addWidget(progress_);
    body->addWidget(status_);

    footer_->setObjectName("updateFooter");
    footer_->setAttribute(Qt::WA_StyledBackground);
    // Stays empty here; the refresh at the end of the constructor leaves it so while the dialog is
    // closed, and the first one with the dialog open adds the buttons.
    auto* footerRow = new QHBoxLayout(footer_);
    footerRow->setContentsMargins(18, 12, 18, 12);
    footerRow->setSpacing(9);

    // Installing the layouts on the card also makes it the parent of the widgets created above
    // without one, which settles who deletes them.
    auto* column = new QVBoxLayout(card());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(header);
    column->addLayout(body);
    column->addWidget(footer_);

    // The press changes the store's flag rather than hiding the dialog directly; otherwise the
    // next changed() would show it again.
    connect(this, &OverlayCard::backdropPressed, &store_, &UpdateStore::closeDialog);
    connect(&store_, &UpdateStore::changed, this, &UpdateDialog::refresh);
    refresh();
}

void UpdateDialog::refresh() {
    // The open flag alone is not enough, since the text below needs a version. Nothing is updated
    // while the dialog is closed; opening it emits changed() and so brings all of it up to date.
    if (!store_.dialogOpen() || !store_.info()) return hide();
    const UpdateInfo& info = *store_.info();
    // The bold tag makes the label render this as rich text, hence the escaping of both versions.
    version_->setText("Zorvi <b>v" + QString::fromStdString(info.latest).toHtmlEscaped() +
                      "</b> 可供下载，您当前版本 v" +
                      QString::fromStdString(info.current).toHtmlEscaped() + "。");
    const QString notes = QString::fromStdString(info.notes);
    // Notes made up only of whitespace count as none, and the caption disappears with the box.
    const bool hasNotes = !notes.trimmed().isEmpty();
    notesCaption_->setVisible(hasNotes);
    notes_->setVisible(hasNotes);
    // This runs on each progress step, and setting the text again would throw away the reader's
    // scroll position and selection.
    if (notes_->toPlainText() != notes) notes_->setPlainText(notes);

    const DownloadStatus status = store_.downloadStatus();
    progress_->setVisible(status == DownloadStatus::Downloading);
    status_->setVisible(status != DownloadStatus::Idle);
    const int pct = store_.downloadPct();
    switch (status) {
    case DownloadStatus::Idle:
        break;
    case DownloadStatus::Downloading:
        // An unknown length fills the bar, faded.
        progress_->setRange(0, 100);
        // A percentage of -1 is drawn as a full bar, so 50 fills half of it and -1 the whole
        // track.
        progress_->setValue(pct < 0 ? 100 : pct);
        // The full opacity has to be set as well, because the total may become known after a faded
        // step.
        fade(progress_, pct < 0 ? 0.5 : 1.0);
        status_->setText(pct < 0 ? text(texts::downloading) : text(texts::downloadingPct).arg(pct));
        status_->setFont(style::uiFont(12));
        // Font and colour are set in each state because the same label serves all of them and
        // would otherwise keep the look of the last one.
        status_->setStyleSheet(style::styleSheet("QLabel#updateStatus { color: {ink3}; }"));
        break;
    case DownloadStatus::Done:
        status_->setText(text(texts::done));
        status_->setFont(style::uiFont(13));
        status_->setStyleSheet(style::styleSheet("QLabel#updateStatus { color: {ink2}; }"));
        break;
    case DownloadStatus::Error: {
        // Both a missing and an empty error text end in the unknown-error wording.
        const std::string error = store_.downloadError().value_or("");
        status_->setText(text(texts::failedPrefix) + (error.empty()
                                                          ? text(texts::unknownError)
                                                          : QString::fromStdString(error)));
    }
        status_->setFont(style::uiFont(13));
        status_->setStyleSheet(style::styleSheet("QLabel#updateStatus { color: {windowClose}; }"));
        break;
    }
    // Done before the dialog is shown or placed, so the card already holds the buttons of the
    // current state.
    rebuildFooter();
    // present() is for the step from hidden to shown; later refreshes, such as progress steps,
    // take place() instead.
    if (isHidden())
        present();
    else
        place();
}

void UpdateDialog::rebuildFooter() {
    const int status = static_cast<int>(store_.downloadStatus());
    // Progress steps leave the status as it is, so the buttons survive them and a press in
    // progress is not cut off by a rebuild.
    if (status == footerFor_) return;
    footerFor_ = status;
    // The cast holds because the constructor gives the footer a QHBoxLayout.
    auto* row = static_cast<QHBoxLayout*>(footer_->layout());
    // takeAt hands over ownership of the item, so it is deleted here. A stretch has no widget, and
    // for it that is the whole job.
    while (QLayoutItem* item = row->takeAt(0)) {
        // The pressed button may be the one that asked for the change.
        if (QWidget* widget = item->widget()) {
            // Hidden right away, as deletion waits for the event loop and the old button would
            // otherwise linger beside the new ones.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    // Buttons appear left to right in the order of the calls, and a stretch between two calls
    // pushes the later ones to the right edge.
    const auto add = [&](const char* label, const char* name, bool primary, auto action) {
        QPushButton* b = button(label, name, primary, footer_);
        connect(b, &QPushButton::clicked, &store_, action);
        row->addWidget(b);
        // Makes the button visible immediately instead of waiting for the layout to show it from
        // the event loop.
        b->show();
        return b;
    };
    switch (store_.downloadStatus()) {
    case DownloadStatus::Idle:
        add(texts::skip, "updateSkip", false, &UpdateStore::skipVersion);
        row->addStretch();
        add(texts::later, "updateLater", false, &UpdateStore::closeDialog);
        add(texts::download, "updateDownload", true, &UpdateStore::startDownload);
        break;
    case DownloadStatus::Downloading: {
        row->addStretch();
        // Only closes the dialog: the download lives in the store and goes on, and reopening the
        // dialog shows its current state.
        add(texts::background, "updateBackground", false, &UpdateStore::closeDialog);
        QPushButton* busy = add(texts::busy, "updateBusy", true, &UpdateStore::startDownload);
        // A disabled button emits no clicks, so the connected action stays idle; the store would
        // also refuse a second start.
        busy->setEnabled(false);
        fade(busy, 0.6);
        break;
    }
    case DownloadStatus::Done:
        row->addStretch();
        add(texts::close, "updateClose", false, &UpdateStore::closeDialog);
        // The store sets the path together with the Done status, so this button appears only once
        // there is a file to open.
        add(texts::openInstaller, "updateOpenInstaller", true, &UpdateStore::openInstaller);
        break;
    case DownloadStatus::Error:
        // Opening the browser does not change the download status, so the retry button stays
        // available next to it.
        add(texts::browser, "updateBrowser", false, &UpdateStore::openDownload);
        row->addStretch();
        add(texts::laterShort, "updateLaterShort", false, &UpdateStore::closeDialog);
        add(texts::retry, "updateRetry", true, &UpdateStore::startDownload);
        break;
    }
}

} // namespace zorvi::ui::update
