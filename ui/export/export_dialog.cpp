/*
 * Runs the export overlay around one value, choices_: a control edits a copy of it, choose()
 * stores the copy, and render() writes the whole state back to the widgets. Visibility follows the
 * ViewStore, so close() only changes the store and followView() hides or resets the dialog.
 * Pictures arrive through previewFramed(), while runExport() starts the writing and finishWith()
 * waits for its result. Each opening gets a new number in opening_, and a result carrying an older
 * number is dropped.
 */
#include "ui/export/export_dialog.hpp"

#include "ui/drawing/diagram_export.hpp"
#include "ui/export/content_card.hpp"
#include "ui/export/diagram_preview.hpp"
#include "ui/export/export_texts.hpp"
#include "ui/export/mef_file_export.hpp"
#include "ui/export/segmented_control.hpp"
#include "ui/platform/qt_string.hpp"
#include "ui/style/colors.hpp"
#include "ui/style/fonts.hpp"
#include "ui/style/style_sheet.hpp"
#include "ui/workbook/workbook_export.hpp"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QFutureWatcher>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <exception>

namespace zorvi::ui::exporting {
namespace {

constexpr int cardWidth = 880;
constexpr int cardHeight = 664;

QString q(std::string_view text) {
    return qtString(text);
}

// The selectors depend on object names set in the constructor and on the "role" property set in
// heading(). Renaming either side alone silently drops the style.
QString sheet() {
    return style::styleSheet(R"(
QWidget#exportHeader { border-bottom: 1px solid {hairline}; }
QLabel { color: {ink}; background: transparent; }
QLabel#exportTitle { color: {ink}; }
QPushButton#exportClose { background: transparent; border: none; color: {ink3}; border-radius: 6px; }
QPushButton#exportClose:hover { background: {hoverFill}; }
QScrollArea#exportOptionsScroll { background: {panel}; border: none;
  border-right: 1px solid {hairline}; }
QWidget#exportOptions { background: {panel}; }
QLabel[role="heading"] { color: {ink3}; }
QLineEdit { background: {surface}; border: 1px solid {line}; border-radius: 6px; padding: 0 8px;
  color: {ink}; }
QLineEdit:focus { border-color: {accent}; }
QLabel#perBlockHint { color: {ink3}; }
QLabel#tableNote, QLabel#mefNote { color: {ink3}; background: {accentSoft}; border: 1px solid {exportNoteLine};
  border-radius: 7px; padding: 8px 10px; }
QWidget#exportSide { background: {well}; }
QLabel#tableSide, QLabel#mefSide, QLabel#previewCaption { color: {ink3}; }
QComboBox#previewBlock { background: {surface}; border: 1px solid {line}; border-radius: 6px;
  padding: 2px 8px; color: {ink}; }
QComboBox QAbstractItemView { background: {surface}; selection-background-color: {accentSoft};
  selection-color: {accent}; }
QWidget#exportFooter { background: {panel}; border-top: 1px solid {hairline}; }
QLabel#exportError { color: {warn}; }
QPushButton#exportCancel { background: {surface}; color: {ink2}; border: 1px solid {line};
  border-radius: 7px; padding: 0 16px; }
QPushButton#exportCancel:hover { background: {panel}; }
QPushButton#exportConfirm { color: {onFill}; border: none; border-radius: 7px; padding: 0 20px;
  font-weight: 600;
  background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 {brand}, stop:1 {brandDeep}); }
)") + style::thinScrollBar(QStringLiteral("QScrollArea#exportOptionsScroll QScrollBar"),
                           QStringLiteral("line"));
}

QLabel* heading(std::string_view text, QWidget* parent) {
    auto* label = new QLabel(q(text), parent);
    label->setProperty("role", "heading");
    QFont font = style::uiFont(10.5, QFont::DemiBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    label->setFont(font);
    return label;
}

// A heading with its control 10 px below, as one widget that can hide.
QWidget* section(std::string_view title, QWidget* control, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(heading(title, box));
    // Controls come in without a parent; from here on the box owns them, and hiding the box hides
    // heading and control together.
    control->setParent(box);
    column->addWidget(control);
    return box;
}

QLineEdit* textField(const char* name, std::string_view placeholder, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setPlaceholderText(q(placeholder));
    field->setFixedHeight(30);
    field->setFont(style::uiFont(12));
    return field;
}

// The field's text without touching the cursor when it already reads so.
void setText(QLineEdit& field, const std::string& text) {
    const QString wanted = QString::fromStdString(text);
    // render() runs after each typed character, and QLineEdit::setText() moves the cursor to the
    // end. Without the comparison, typing in the middle of a name would throw the cursor out of
    // place.
    if (field.text() != wanted) field.setText(wanted);
}

QString hintText(const std::string& fileName) {
    const PerBlockNames names = perBlockNames(fileName);
    const auto code = [](const std::string& name) {
        // The hint label shows rich text, so a name such as "a<b" must be escaped or it would be
        // read as markup.
        return QStringLiteral("<code>%1</code>").arg(QString::fromStdString(name).toHtmlEscaped());
    };
    // Both names go into one arg() call, which fills the places in a single pass. With chained
    // calls, a file name containing "%2" would itself be replaced.
    return QStringLiteral("每块导出到所选文件夹：主图 %1，各断块 %2。")
        .arg(code(names.main), code(names.block));
}

} // namespace

// Builds every widget once; later openings reuse them. No choice is written to a control here,
// since render() does that from choices_. The signals are connected after the widgets exist, and
// followView() comes last.
ExportDialog::ExportDialog(DocumentStore& store, ViewStore& view, FileDialogs& dialogs,
                           const host::CommandTable& commands, QWidget* parent)
    : OverlayCard({palette::exportBackdrop, cardWidth, 12, "exportCard", 0.94, 0.92}, parent)
    , store_(store)
    , view_(view)
    , dialogs_(dialogs)
    , commands_(commands) {
    setObjectName("exportDialog");
    setStyleSheet(sheet());
    QFrame* card = this->card();
    card->setAccessibleName(q(text::title));
    card->setFont(style::uiFont(13));
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(0, 0, 0, 0);
    cardColumn->setSpacing(0);

    // Header: title and close.
    header_ = new QWidget(card);
    header_->setObjectName("exportHeader");
    // Lets this plain QWidget paint the background and border given to it in the sheet.
    header_->setAttribute(Qt::WA_StyledBackground);
    header_->setFixedHeight(54);
    auto* headerRow = new QHBoxLayout(header_);
    headerRow->setContentsMargins(18, 0, 13, 0);
    auto* title = new QLabel(q(text::title), header_);
    title->setObjectName("exportTitle");
    title->setFont(style::uiFont(14.5, QFont::Bold));
    headerRow->addWidget(title, 1);
    auto* closeButton = new QPushButton(QStringLiteral("✕"), header_);
    closeButton->setObjectName("exportClose");
    closeButton->setAccessibleName(q(text::close));
    closeButton->setFixedSize(28, 28);
    closeButton->setCursor(Qt::PointingHandCursor);
    headerRow->addWidget(closeButton);
    cardColumn->addWidget(header_);

    // Body: the options at the left, the preview at the right.
    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    cardColumn->addLayout(body, 1);

    auto* scroll = new QScrollArea(card);
    scroll->setObjectName("exportOptionsScroll");
    // The options take 300 of the card's 880 px and leave 580 for the preview side. With no
    // horizontal scroll bar, the long notes wrap to this width and the column grows downwards.
    scroll->setFixedWidth(300);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* options = new QWidget;
    options->setObjectName("exportOptions");
    auto* column = new QVBoxLayout(options);
    column->setContentsMargins(18, 16, 18, 16);
    column->setSpacing(18);

    auto* cards = new QWidget;
    auto* cardList = new QVBoxLayout(cards);
    cardList->setContentsMargins(0, 0, 0, 0);
    // The visible gap is 7 px: 3 px of ring space below one card, 1 px of spacing, and 3 px above
    // the next.
    cardList->setSpacing(7 - 6); // the cards keep 3 px for their ring on each side
    treeCard_ = new ContentCard(text::treeCard, text::treeCardSub, cards);
    treeCard_->setObjectName("treeCard");
    tableCard_ = new ContentCard(text::tableCard, text::tableCardSub, cards);
    tableCard_->setObjectName("tableCard");
    mefCard_ = new ContentCard(text::mefCard, text::mefCardSub, cards);
    mefCard_->setObjectName("mefCard");
    cardList->addWidget(treeCard_);
    cardList->addWidget(tableCard_);
    cardList->addWidget(mefCard_);
    column->addWidget(section(text::contentHeading, cards, options));

    // The name field stays outside treeOptions_ because all three kinds of export use it. Only the
    // hint below it belongs to the per-block layout.
    auto* nameBox = new QWidget;
    auto* nameColumn = new QVBoxLayout(nameBox);
    nameColumn->setContentsMargins(0, 0, 0, 0);
    nameColumn->setSpacing(6);
    fileName_ = textField("exportFileName", text::fileNamePlaceholder, nameBox);
    fileName_->setAccessibleName(q(text::fileNameHeading));
    nameColumn->addWidget(fileName_);
    hint_ = new QLabel(nameBox);
    hint_->setObjectName("perBlockHint");
    hint_->setTextFormat(Qt::RichText);
    hint_->setWordWrap(true);
    hint_->setFont(style::uiFont(11));
    nameColumn->addWidget(hint_);
    column->addWidget(section(text::fileNameHeading, nameBox, options));

    // Holds the settings that only the diagram export reads, so render() can hide them with one
    // call. Their values stay in choices_ while hidden.
    treeOptions_ = new QWidget(options);
    treeOptions_->setObjectName("treeOptions");
    auto* treeColumn = new QVBoxLayout(treeOptions_);
    treeColumn->setContentsMargins(0, 0, 0, 0);
    treeColumn->setSpacing(18);
    // The position of a segment is its meaning: the handlers below turn an index into a choice and
    // render() turns the choice back into an index. Reordering the segments here means changing
    // both places.
    format_ = new SegmentedControl({{"formatPng", "PNG"}, {"formatSvg", "SVG"}}, nullptr);
    treeColumn->addWidget(section(text::formatHeading, format_, treeOptions_));
    scale_ = new SegmentedControl({{"scale1", "1×"}, {"scale2", "2×"}, {"scale3", "3×"}}, nullptr);
    scaleRow_ = section(text::scaleHeading, scale_, treeOptions_);
    scaleRow_->setObjectName("scaleRow");
    treeColumn->addWidget(scaleRow_);
    labels_ = new SegmentedControl({{"labelsFull", text::fullLabels}, {"labelsId", text::idLabels}},
                                   nullptr);
    treeColumn->addWidget(section(text::labelHeading, labels_, treeOptions_));
    layout_ = new SegmentedControl(
        {{"layoutMerged", text::merged}, {"layoutPerBlock", text::perBlock}}, nullptr);
    treeColumn->addWidget(section(text::blocksHeading, layout_, treeOptions_));
    caption_ = textField("exportCaption", text::captionPlaceholder, nullptr);
    treeColumn->addWidget(section(text::captionHeading, caption_, treeOptions_));
    column->addWidget(treeOptions_);

    tableNote_ = new QLabel(q(text::tableNote), options);
    tableNote_->setObjectName("tableNote");
    tableNote_->setWordWrap(true);
    tableNote_->setFont(style::uiFont(11.5));
    column->addWidget(tableNote_);
    mefNote_ = new QLabel(q(text::mefNote), options);
    mefNote_->setObjectName("mefNote");
    mefNote_->setWordWrap(true);
    mefNote_->setFont(style::uiFont(11.5));
    column->addWidget(mefNote_);
    column->addStretch(1);
    // The scroll area takes ownership here. The widget's layout has to be set before this call, or
    // the content would not show.
    scroll->setWidget(options);
    body->addWidget(scroll);

    auto* side = new QWidget(card);
    side->setObjectName("exportSide");
    side->setAttribute(Qt::WA_StyledBackground);
    auto* sideColumn = new QVBoxLayout(side);
    sideColumn->setContentsMargins(0, 0, 0, 0);
    sideColumn->setSpacing(0);
    previewRow_ = new QWidget(side);
    auto* previewRow = new QHBoxLayout(previewRow_);
    previewRow->setContentsMargins(22, 14, 22, 0);
    previewRow->setSpacing(8);
    auto* previewCaption = new QLabel(q(text::previewCaption), previewRow_);
    previewCaption->setObjectName("previewCaption");
    previewCaption->setFont(style::uiFont(11.5));
    previewRow->addWidget(previewCaption);
    previewBlock_ = new QComboBox(previewRow_);
    previewBlock_->setObjectName("previewBlock");
    previewBlock_->setAccessibleName(q(text::previewBlockLabel));
    previewBlock_->setFont(style::uiFont(12));
    previewBlock_->setMinimumWidth(160);
    previewRow->addWidget(previewBlock_);
    previewRow->addStretch(1);
    sideColumn->addWidget(previewRow_);
    preview_ = new DiagramPreview(side);
    sideColumn->addWidget(preview_, 1);
    // The preview and the two labels share this column with equal stretch. render() shows one of
    // the three at a time, and that one fills the space.
    tableSide_ = new QLabel(q(text::tableSide), side);
    tableSide_->setObjectName("tableSide");
    tableSide_->setAlignment(Qt::AlignCenter);
    tableSide_->setFont(style::uiFont(12.5));
    sideColumn->addWidget(tableSide_, 1);
    mefSide_ = new QLabel(q(text::mefSide), side);
    mefSide_->setObjectName("mefSide");
    mefSide_->setAlignment(Qt::AlignCenter);
    mefSide_->setFont(style::uiFont(12.5));
    sideColumn->addWidget(mefSide_, 1);
    body->addWidget(side, 1);

    // Footer: the error, then cancel and export.
    footer_ = new QWidget(card);
    footer_->setObjectName("exportFooter");
    footer_->setAttribute(Qt::WA_StyledBackground);
    footer_->setFixedHeight(58);
    auto* footerRow = new QHBoxLayout(footer_);
    footerRow->setContentsMargins(18, 0, 18, 0);
    footerRow->setSpacing(8);
    errorLabel_ = new QLabel(footer_);
    errorLabel_->setObjectName("exportError");
    errorLabel_->setFont(style::uiFont(11.5));
    errorLabel_->setWordWrap(true);
    footerRow->addWidget(errorLabel_);
    footerRow->addStretch(1);
    cancel_ = new QPushButton(q(text::cancel), footer_);
    cancel_->setObjectName("exportCancel");
    cancel_->setFixedHeight(32);
    cancel_->setCursor(Qt::PointingHandCursor);
    footerRow->addWidget(cancel_);
    confirm_ = new QPushButton(q(text::exportButton), footer_);
    confirm_->setObjectName("exportConfirm");
    confirm_->setFixedHeight(32);
    confirm_->setCursor(Qt::PointingHandCursor);
    footerRow->addWidget(confirm_);
    cardColumn->addWidget(footer_);

    // Every control changes one choice.
    const auto change = [this](auto edit) {
        return [this, edit](auto... value) {
            ExportChoices next = choices_;
            edit(next, value...);
            choose(next);
        };
    };
    connect(treeCard_, &QAbstractButton::clicked, this,
            change([](ExportChoices& c, bool) { c.content = Content::Tree; }));
    connect(tableCard_, &QAbstractButton::clicked, this,
            change([](ExportChoices& c, bool) { c.content = Content::Table; }));
    connect(mefCard_, &QAbstractButton::clicked, this,
            change([](ExportChoices& c, bool) { c.content = Content::Mef; }));
    // textEdited fires for typing only, not for setText(), so render() writing the name back does
    // not start another round of choose().
    connect(fileName_, &QLineEdit::textEdited, this,
            change([](ExportChoices& c, const QString& t) { c.fileName = t.toStdString(); }));
    connect(format_, &SegmentedControl::chosen, this, change([](ExportChoices& c, int i) {
                c.format = i == 0 ? ImageFormat::Png : ImageFormat::Svg;
            }));
    connect(scale_, &SegmentedControl::chosen, this,
            change([](ExportChoices& c, int i) { c.scale = i + 1; }));
    connect(labels_, &SegmentedControl::chosen, this, change([](ExportChoices& c, int i) {
                c.labelMode = i == 0 ? LabelMode::Full : LabelMode::Id;
            }));
    connect(layout_, &SegmentedControl::chosen, this,
            change([](ExportChoices& c, int i) { c.perBlock = i == 1; }));
    connect(caption_, &QLineEdit::textEdited, this,
            change([](ExportChoices& c, const QString& t) { c.caption = t.toStdString(); }));
    // activated reports a pick by the user, not an index set by renderBlocks(). The first item
    // carries an empty id, which selects the main picture.
    connect(previewBlock_, &QComboBox::activated, this, [this, change](int index) {
        change([](ExportChoices& c, const std::string& id) { c.previewBlock = id; })(
            previewBlock_->itemData(index).toString().toStdString());
    });
    connect(closeButton, &QPushButton::clicked, this, &ExportDialog::close);
    connect(cancel_, &QPushButton::clicked, this, &ExportDialog::close);
    connect(this, &OverlayCard::backdropPressed, this, &ExportDialog::close);
    connect(confirm_, &QPushButton::clicked, this, &ExportDialog::runExport);
    connect(preview_, &DiagramPreview::framed, this, &ExportDialog::previewFramed);
    connect(&view_, &ViewStore::changed, this, &ExportDialog::followView);
    connect(&store_, &DocumentStore::changed, this, &ExportDialog::followStore);
    // Covers a dialog created while the store already says it is open; no change signal would come
    // for that.
    followView();
}

// The height is fixed whatever the width, so switching the content or showing the hint does not
// resize the card. Options that do not fit are scrolled.
int ExportDialog::naturalHeight(int) const {
    return cardHeight;
}

void ExportDialog::followView() {
    const bool open = view_.exportOpen();
    // Other view changes arrive here too. Acting only when the wanted and actual visibility differ
    // keeps them from resetting the choices of an open dialog.
    if (open == isVisible()) return;
    if (!open) {
        hide();
        return;
    }
    // Separates this opening from exports still running from an earlier one. If an export began in
    // opening 3 and the dialog is reopened as 4, its result still carries 3 and cannot close the
    // new dialog or show an error in it. That is also why busy_ can be cleared below.
    ++opening_;
    const DocState* active = store_.active();
    choices_ = defaultChoices(active ? active->project : Project{});
    busy_ = false;
    error_.clear();
    // The drop-down offers just the main picture until the first frame brings the block list.
    blocks_.clear();
    present();
    render();
    requestPreview();
}

void ExportDialog::followStore() {
    // A document change keeps the user's choices and only asks for a new picture. A hidden dialog
    // can skip it, since opening makes its own request.
    if (isVisible()) requestPreview();
}

void ExportDialog::close() {
    // Hiding is left to followView(), so the store and the dialog cannot disagree about being
    // open.
    view_.setExportOpen(false);
}

void ExportDialog::choose(const ExportChoices& choices) {
    // Worked out before choices_ is overwritten. File name, format and scale are left out because
    // the preview does not depend on them: going from 2× to 3× only renders, while a new caption
    // also redraws. The content is compared so that returning to the tree asks for a picture
    // again, as document changes are not drawn while another content is chosen.
    const bool redraw =
        choices.content == Content::Tree &&
        (choices.content != choices_.content || choices.perBlock != choices_.perBlock ||
         choices.labelMode != choices_.labelMode || choices.caption != choices_.caption ||
         choices.previewBlock != choices_.previewBlock);
    choices_ = choices;
    render();
    if (redraw) requestPreview();
}

void ExportDialog::requestPreview() {
    const DocState* active = store_.active();
    // Also reached from followStore() while the table or the MEF content is chosen, when no
    // picture is visible.
    if (!active || choices_.content != Content::Tree) return;
    preview_->request(active->project, choices_);
}

void ExportDialog::previewFramed() {
    // The frame is present here because DiagramPreview stores it before it emits framed.
    const PreviewFrame& frame = *preview_->frame();
    blocks_ = frame.blocks;
    // A block that is gone leaves the preview on the main picture.
    if (choices_.perBlock) choices_.previewBlock = shownBlock(choices_, blocks_);
    render();
}

void ExportDialog::runExport() {
    const DocState* active = store_.active();
    // One export at a time: busy_ stays set until the result is handled or the dialog is opened
    // anew.
    if (busy_ || !active) return;
    error_.clear();
    busy_ = true;
    // Shows the busy button and removes the old error before any export work begins.
    render();
    if (choices_.content == Content::Table) {
        // The table needs computed results first, so this path goes through a computation before
        // it reaches finishWith(); the other two go there directly.
        exportTable(store_.activeId(), opening_);
        return;
    }
    if (choices_.content == Content::Mef) {
        finishWith(exportMefFile(dialogs_, commands_, active->project, choices_.fileName),
                   opening_);
        return;
    }
    DiagramExportOptions options;
    options.format = choices_.format;
    options.scale = choices_.scale;
    options.labelMode = choices_.labelMode;
    options.perBlock = choices_.perBlock;
    options.caption = choices_.caption;
    options.baseName = choices_.fileName;
    finishWith(exportDiagram(active->project, options, dialogs_, commands_), opening_);
}

// Computes the document, then writes the workbook from its result. The id is kept instead of a
// DocState pointer because the document may be closed, or another made active, before the
// computation ends; the lambda looks it up again.
void ExportDialog::exportTable(const std::string& docId, int opening) {
    auto* watcher = new QFutureWatcher<void>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, docId, opening] {
        watcher->deleteLater();
        if (opening != opening_) return;
        const DocState* doc = store_.doc(docId);
        if (!doc || !doc->result) {
            // A document that is gone has no error list and gets the general text; one without a
            // result gets its own compute errors. fail() is not used, as it would put the export
            // failure prefix in front.
            error_ = tableRefusal(doc ? doc->computeError : std::nullopt);
            busy_ = false;
            render();
            return;
        }
        finishWith(exportResultsWorkbook(dialogs_, commands_, doc->project, doc->result,
                                         choices_.fileName),
                   opening);
    });
    // Set after the connection, so that a computation that ends at once is still noticed.
    watcher->setFuture(store_.compute(docId));
}

// Waits for a writing job without blocking. True closes the dialog, false leaves it open and ready
// with no error, and an exception ends in fail(). The watcher is a child of the dialog, so it goes
// with the dialog if that is destroyed first.
void ExportDialog::finishWith(QFuture<bool> written, int opening) {
    auto* watcher = new QFutureWatcher<bool>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, opening] {
        watcher->deleteLater();
        if (opening != opening_) return;
        try {
            // result() rethrows an exception stored in the future, which is how a failed export
            // reaches the catch below.
            const bool done = watcher->future().result();
            busy_ = false;
            render();
            if (done) close();
        } catch (const std::exception& failure) {
            fail(failure.what());
        }
    });
    watcher->setFuture(written);
}

void ExportDialog::fail(const std::string& message) {
    // The text stays through later changes of choice, until the next export or the next opening
    // clears it.
    error_ = failureText(message);
    busy_ = false;
    render();
}

// Brings all widgets in line with choices_, blocks_, busy_ and error_. It reads this state without
// changing it and requests no picture, so it can be called after any change, in any number.
void ExportDialog::render() {
    const bool tree = choices_.content == Content::Tree;
    const bool table = choices_.content == Content::Table;
    const bool mef = choices_.content == Content::Mef;
    // Qt refuses to uncheck the checked card of an exclusive set. Going from tree to table, this
    // call therefore has no effect, and checking the table card on the next line is what releases
    // the tree card.
    treeCard_->setChecked(tree);
    tableCard_->setChecked(table);
    mefCard_->setChecked(mef);
    setText(*fileName_, choices_.fileName);
    hint_->setVisible(tree && choices_.perBlock);
    hint_->setText(hintText(choices_.fileName));
    treeOptions_->setVisible(tree);
    format_->setCurrent(choices_.format == ImageFormat::Png ? 0 : 1);
    scaleRow_->setVisible(choices_.format == ImageFormat::Png);
    // Scales start at 1 and segments at 0, so 2× is segment 1.
    scale_->setCurrent(choices_.scale - 1);
    labels_->setCurrent(choices_.labelMode == LabelMode::Full ? 0 : 1);
    layout_->setCurrent(choices_.perBlock ? 1 : 0);
    setText(*caption_, choices_.caption);
    tableNote_->setVisible(table);
    mefNote_->setVisible(mef);

    previewRow_->setVisible(tree && choices_.perBlock);
    renderBlocks();
    preview_->setVisible(tree);
    tableSide_->setVisible(table);
    mefSide_->setVisible(mef);

    errorLabel_->setText(QString::fromStdString(error_));
    errorLabel_->setVisible(!error_.empty());
    confirm_->setText(q(busy_ ? text::exporting : text::exportButton));
    // Without an active document there is nothing to export, and runExport() would return at once.
    confirm_->setEnabled(!busy_ && store_.active());
    // Dimmed while an export runs.
    if (busy_ && !confirm_->graphicsEffect()) {
        auto* dim = new QGraphicsOpacityEffect(confirm_);
        dim->setOpacity(0.7);
        confirm_->setGraphicsEffect(dim);
    } else if (!busy_) {
        confirm_->setGraphicsEffect(nullptr);
    }
}

void ExportDialog::renderBlocks() {
    // Items are replaced only when the blocks change, so an open list stays put.
    std::vector<QString> titles{q(text::mainPicture)};
    for (const PreviewBlock& block : blocks_) titles.push_back(QString::fromStdString(block.title));
    // Clearing and refilling would otherwise emit index changes for a half-built list.
    const QSignalBlocker quiet(previewBlock_);
    // Position 0 is the main picture, so item i stands for blocks_[i - 1], and two blocks make
    // three items. Title and id are both compared: relabelling a node changes only the title, yet
    // the list must be rebuilt.
    bool same = previewBlock_->count() == static_cast<int>(titles.size());
    for (int i = 0; same && i < previewBlock_->count(); ++i)
        same = previewBlock_->itemText(i) == titles[i] &&
               previewBlock_->itemData(i).toString().toStdString() ==
                   (i == 0 ? std::string() : blocks_[i - 1].nodeId);
    if (!same) {
        previewBlock_->clear();
        previewBlock_->addItem(titles[0], QString());
        for (std::size_t i = 0; i < blocks_.size(); ++i)
            previewBlock_->addItem(titles[i + 1], QString::fromStdString(blocks_[i].nodeId));
    }
    // findData() gives -1 for an id that is not in the list, and max() turns that into 0, the main
    // picture. This happens when the chosen block has disappeared from the tree.
    previewBlock_->setCurrentIndex(
        std::max(0, previewBlock_->findData(QString::fromStdString(choices_.previewBlock))));
}

} // namespace zorvi::ui::exporting
