/*
 * Carries a draft from typing to sending. The draft is the edit's text plus images_ and mentions_;
 * canSend looks at all three, and changes to the last two end in refreshAttachments, which redraws
 * the attachment rows and then calls refresh for the buttons. The stores' signals lead to refresh
 * as well. Typing and cursor moves go to onTextChanged, which keeps query_ and candidates_ for the
 * mention list, and closeMentions empties them. send gathers the draft, clears it and hands it to
 * the conversation store.
 */
#include "ui/ai/chat/composer.hpp"

#include "ui/ai/chat/chat_icons.hpp"
#include "ui/ai/chat/chat_texts.hpp"
#include "ui/ai/chat/composer_edit.hpp"
#include "ui/ai/chat/data_url.hpp"
#include "ui/ai/chat/image_reading.hpp"
#include "ui/ai/chat/mention_delegate.hpp"
#include "ui/ai/chat/stop_button.hpp"
#include "ui/ai/model_capabilities.hpp"
#include "ui/ai/widgets/ai_icons.hpp"
#include "ui/drawing/shape_painter.hpp"
#include "ui/style/colors.hpp"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zorvi::ui::ai {
namespace {

constexpr int thumbSide = 48;

QString withId(const char* text, const std::string& id, const std::string& label = {}) {
    return QString(text)
        .replace("{id}", QString::fromStdString(id))
        .replace("{label}", QString::fromStdString(label));
}

// Puts a body and its × button side by side in a new holder. The holder becomes the parent of
// both, so deleting it frees the whole entry along with the connection to `remove`.
QWidget* closable(QWidget* body, const QString& removeLabel, const QString& name,
                  std::function<void()> remove, QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    body->setParent(holder);
    row->addWidget(body);
    auto* close = new QToolButton(holder);
    close->setObjectName(name);
    close->setText(QStringLiteral("×"));
    close->setToolTip(removeLabel);
    close->setAccessibleName(removeLabel);
    close->setCursor(Qt::PointingHandCursor);
    row->addWidget(close, 0, Qt::AlignTop);
    QObject::connect(close, &QToolButton::clicked, holder, std::move(remove));
    return holder;
}

// Fills a square without distortion: the picture is scaled until its shorter side is 48, then cut
// around its middle. A 400 × 200 picture becomes 96 × 48 and loses (96 - 48) / 2 = 24 px on each
// side. A picture that cannot be decoded comes back null, before any scaling.
QPixmap thumbnail(const std::string& url) {
    const QPixmap picture = pixmapFromDataUrl(url);
    if (picture.isNull()) return picture;
    const QPixmap filled = picture.scaled(thumbSide, thumbSide, Qt::KeepAspectRatioByExpanding,
                                          Qt::SmoothTransformation);
    return filled.copy((filled.width() - thumbSide) / 2, (filled.height() - thumbSide) / 2,
                       thumbSide, thumbSide);
}

// The add-content button's plus, turned 45° while its menu is open.
QIcon plusIcon(bool open) {
    const QPixmap plus = aiIconPixmap(AiIcon::Plus, 16, palette::ink2);
    if (!open) return plus;
    QPixmap turned(plus.size());
    // Set before painting starts, so that the painter works in the same logical units as the
    // centre computed below. The fill is needed too, since a new pixmap's content is undefined.
    turned.setDevicePixelRatio(plus.devicePixelRatio());
    turned.fill(Qt::transparent);
    QPainter painter(&turned);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPointF centre = QRectF(QPointF(), plus.deviceIndependentSize()).center();
    // Rotation is about the origin, so the centre is moved there first and moved back afterwards.
    painter.translate(centre);
    painter.rotate(45);
    painter.translate(-centre);
    painter.drawPixmap(0, 0, plus);
    return turned;
}

void clearLayout(QHBoxLayout* layout) {
    // takeAt hands over the layout item, and deleting that does not delete its widget, hence the
    // two deletes. A stretch has no widget; deleting null does nothing.
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

} // namespace

ImageChooser systemImageChooser() {
    return [](QWidget* parent, std::function<void(QStringList)> chosen) {
        // The file dialog blocks, so `chosen` runs before this call returns. Cancelling passes an
        // empty list.
        chosen(QFileDialog::getOpenFileNames(
            parent, {}, {}, QStringLiteral("Images (*.png *.jpg *.jpeg *.gif *.webp *.bmp)")));
    };
}

Composer::Composer(DocumentStore& documents, ConversationStore& agent, AiSettings& settings,
                   ImageChooser chooseImages, QWidget* parent)
    : QFrame(parent)
    , documents_(documents)
    , agent_(agent)
    , settings_(settings)
    , chooser_(std::move(chooseImages)) {
    setObjectName("ai-composer");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 12);
    column->setSpacing(6);

    selectionChip_ = new QFrame(this);
    selectionChip_->setObjectName("ai-selection");
    auto* chipRow = new QHBoxLayout(selectionChip_);
    chipRow->setContentsMargins(8, 2, 4, 2);
    chipRow->setSpacing(4);
    selectionText_ = new QLabel(selectionChip_);
    selectionText_->setObjectName("ai-selection-text");
    chipRow->addWidget(selectionText_);
    auto* unselect = new QToolButton(selectionChip_);
    unselect->setObjectName("ai-selection-clear");
    unselect->setText(QStringLiteral("×"));
    unselect->setToolTip(chat_texts::kClearSelection);
    unselect->setAccessibleName(chat_texts::kClearSelection);
    chipRow->addWidget(unselect);
    column->addWidget(selectionChip_, 0, Qt::AlignLeft);
    // The chip is not hidden here: the store's changed signal leads to refresh, and
    // refreshSelection decides.
    connect(unselect, &QToolButton::clicked, this, [this] { documents_.selectPath(std::nullopt); });

    box_ = new QFrame(this);
    QFrame* box = box_;
    box->setObjectName("ai-composer-box");
    auto* inner = new QVBoxLayout(box);
    inner->setContentsMargins(12, 10, 12, 8);
    inner->setSpacing(6);
    attachments_ = new QWidget(box);
    auto* attachmentRows = new QVBoxLayout(attachments_);
    attachmentRows->setContentsMargins(0, 0, 0, 0);
    attachmentRows->setSpacing(6);
    thumbnails_ = new QHBoxLayout;
    thumbnails_->setSpacing(6);
    chips_ = new QHBoxLayout;
    chips_->setSpacing(6);
    attachmentRows->addLayout(thumbnails_);
    attachmentRows->addLayout(chips_);
    inner->addWidget(attachments_);

    edit_ = new ComposerEdit(box);
    edit_->setFixedHeight(2 * edit_->fontMetrics().lineSpacing() + 12);
    inner->addWidget(edit_);
    // True just while there are rows to move through, which onMentionKey depends on.
    edit_->mentionsOpen = [this] { return query_.has_value() && !candidates_.empty(); };
    // Returns true for any paste with images, even when the model takes none; such a paste is then
    // consumed without attaching anything. The count already attached is passed along with the
    // data.
    edit_->takeImages = [this](const QMimeData& pasted) {
        if (!holdsImages(pasted)) return false;
        if (visionModel()) attachImages(readPastedImages(pasted, images_.size()));
        return true;
    };

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(6);
    add_ = new QToolButton(box);
    add_->setObjectName("ai-add");
    add_->setFixedSize(28, 28);
    add_->setIcon(plusIcon(false));
    add_->setCursor(Qt::PointingHandCursor);
    addMenu_ = new QMenu(add_);
    addMenu_->setObjectName("ai-add-menu");
    addMenu_->setToolTipsVisible(true);
    uploadImage_ = addMenu_->addAction(chat_texts::kUploadImage);
    // Qt menus show the text after a tab in the shortcut column, which puts the notice at the
    // right edge.
    QAction* uploadDocument = addMenu_->addAction(QString(chat_texts::kUploadDocument) +
                                                  QStringLiteral("\t") + chat_texts::kComingSoon);
    uploadDocument->setEnabled(false);
    uploadDocument->setToolTip(chat_texts::kComingSoon);
    connect(uploadImage_, &QAction::triggered, this, &Composer::chooseImages);
    connect(addMenu_, &QMenu::aboutToShow, add_, [this] { add_->setIcon(plusIcon(true)); });
    connect(addMenu_, &QMenu::aboutToHide, add_, [this] { add_->setIcon(plusIcon(false)); });
    // The state is refreshed before the menu shows. The menu opens upwards, its own height plus a
    // 4 px gap above the button.
    connect(add_, &QToolButton::clicked, this, [this] {
        refresh();
        addMenu_->popup(add_->mapToGlobal(QPoint(0, -addMenu_->sizeHint().height() - 4)));
    });
    bottom->addWidget(add_);

    thinking_ = new QPushButton(chat_texts::kThink, box);
    thinking_->setObjectName("ai-thinking-toggle");
    thinking_->setAccessibleName(chat_texts::kDeepThink);
    thinking_->setCheckable(true);
    thinking_->setCursor(Qt::PointingHandCursor);
    // Bound to `clicked` and not `toggled`, because refresh calls setChecked, which emits
    // `toggled` and would write the setting back. The setting decides; the button only mirrors it.
    connect(thinking_, &QPushButton::clicked, this,
            [this] { settings_.setThinking(!settings_.thinking()); });
    bottom->addWidget(thinking_);
    bottom->addStretch(1);

    stop_ = new StopButton(box);
    stop_->setObjectName("ai-stop");
    stop_->setAccessibleName(chat_texts::kStop);
    stop_->setToolTip(chat_texts::kStop);
    send_ = new QPushButton(box);
    send_->setObjectName("ai-send");
    send_->setAccessibleName(chat_texts::kSend);
    send_->setToolTip(chat_texts::kSend);
    send_->setIcon(chatIconPixmap(ChatIcon::ArrowUp, 16, palette::onFill));
    send_->setFixedSize(stop_->size()); // its circle inset by the glow's room, as the stop's
    // The cast gives both entries one type, without which the braced list would not compile.
    for (QPushButton* button : {send_, static_cast<QPushButton*>(stop_)}) {
        button->setCursor(Qt::PointingHandCursor);
        bottom->addWidget(button);
    }
    // The buttons' room for the glow lies over the box's padding.
    bottom->setContentsMargins(0, -StopButton::glowRoom, -StopButton::glowRoom,
                               -StopButton::glowRoom);
    connect(send_, &QPushButton::clicked, this, &Composer::send);
    connect(stop_, &QPushButton::clicked, this, [this] { agent_.stop(documents_.activeId()); });
    inner->addLayout(bottom);
    column->addWidget(box);

    // As a child of the composer the list would be clipped to it. With the panel as parent it can
    // reach over the messages, but its position must be mapped into the parent's coordinates.
    mentionList_ = new QListWidget(parent ? parent : this); // above the box, over the list
    mentionList_->setObjectName("ai-mentions");
    mentionList_->setItemDelegate(new MentionDelegate(mentionList_));
    mentionList_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mentionList_->hide();
    connect(mentionList_, &QListWidget::itemPressed, this,
            [this](QListWidgetItem* item) { pickMention(mentionList_->row(item)); });

    connect(edit_, &ComposerEdit::sendRequested, this, &Composer::send);
    connect(edit_, &ComposerEdit::mentionKey, this, &Composer::onMentionKey);
    connect(edit_, &QPlainTextEdit::textChanged, this, &Composer::onTextChanged);
    // A cursor move can enter or leave a mention query without any change of text, so it is
    // handled like typing.
    connect(edit_, &QPlainTextEdit::cursorPositionChanged, this, &Composer::onTextChanged);
    connect(&documents_, &DocumentStore::changed, this, &Composer::refresh);
    connect(&agent_, &ConversationStore::changed, this, &Composer::refresh);
    connect(&settings_, &AiSettings::changed, this, &Composer::refresh);
    refresh();
    refreshAttachments();
}

void Composer::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    // A faint shadow under the rounded box, fading out over 6 px.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Six rounded rectangles are laid over each other, from the widest to the narrowest, with
    // weights 1 to 6 that add up to 21. With an alpha of 42 they get 2, 4, 6, 8, 10 and 12, so the
    // shade grows denser towards the box.
    QColor shade = draw::cssColor(palette::composerShadow);
    const int alpha = shade.alpha();
    for (int spread = 6; spread >= 1; --spread) {
        shade.setAlpha(alpha * (7 - spread) / 21);
        painter.setBrush(shade);
        // Grown by `spread` on each side and moved 2 px down. The radius grows with it from the 16
        // px that the style sheet gives the box.
        const QRectF around =
            QRectF(box_->geometry()).adjusted(-spread, 2 - spread, spread, spread + 2);
        painter.drawRoundedRect(around, 16 + spread, 16 + spread);
    }
}

bool Composer::visionModel() const {
    return supportsImages(settings_.model());
}

// Text of blanks alone does not count, but an image or a mention is enough without text.
bool Composer::canSend() const {
    return !edit_->toPlainText().trimmed().isEmpty() || !images_.empty() || !mentions_.empty();
}

// Sets the buttons from the stores and the draft. It runs on each store's changed signal, so it
// must not change a store itself, or the signals would loop.
void Composer::refresh() {
    const bool streaming = agent_.isStreaming(documents_.activeId());
    send_->setVisible(!streaming);
    stop_->setVisible(streaming);
    send_->setEnabled(canSend());
    thinking_->setVisible(supportsThinking(settings_.model()));
    thinking_->setChecked(settings_.thinking());
    thinking_->setIcon(
        chatIconPixmap(ChatIcon::Atom, 14, settings_.thinking() ? palette::accent : palette::ink3));
    const bool vision = visionModel();
    uploadImage_->setEnabled(vision && images_.size() < maxImages);
    uploadImage_->setToolTip(vision ? QString() : QString(chat_texts::kNoVision));
    refreshSelection();
}

void Composer::refreshSelection() {
    const DocState* doc = documents_.active();
    const Node* node = nullptr;
    // The last entry of the path is the selected node. With no document, no selection, an empty
    // path or an id that is not found, node stays null and the chip is hidden.
    if (doc && doc->selectedPath && !doc->selectedPath->empty())
        node = doc->project.nodes.find(doc->selectedPath->back());
    selectionChip_->setVisible(node != nullptr);
    if (node) selectionText_->setText(withId(chat_texts::kSelection, node->id(), node->label()));
}

void Composer::refreshAttachments() {
    // Both rows are rebuilt from scratch because the remove buttons hold image indexes: once image
    // 0 of three is removed, the former 1 and 2 are 0 and 1.
    clearLayout(thumbnails_);
    clearLayout(chips_);
    for (std::size_t i = 0; i < images_.size(); ++i) {
        auto* picture = new QLabel;
        picture->setObjectName("ai-thumbnail");
        picture->setFixedSize(thumbSide, thumbSide);
        picture->setPixmap(thumbnail(images_[i]));
        thumbnails_->addWidget(closable(
            picture, chat_texts::kRemoveImage, QStringLiteral("ai-remove-image-%1").arg(i),
            [this, i] {
                images_.erase(images_.begin() + static_cast<std::ptrdiff_t>(i));
                refreshAttachments();
            },
            attachments_));
    }
    thumbnails_->addStretch(1);
    for (const Mention& mention : mentions_) {
        auto* chip = new QLabel(withId(chat_texts::kMentionChip, mention.id, mention.label));
        chip->setObjectName("ai-mention-chip");
        const QString removeLabel = withId(chat_texts::kRemoveMention, mention.id);
        chips_->addWidget(closable(
            chip, removeLabel,
            QStringLiteral("ai-remove-mention-") + QString::fromStdString(mention.id),
            [this, id = mention.id] {
                // Mentions are removed by an id captured by value, since the loop's reference does
                // not outlast the loop.
                std::erase_if(mentions_, [&](const Mention& m) { return m.id == id; });
                refreshAttachments();
            },
            attachments_));
    }
    chips_->addStretch(1);
    attachments_->setVisible(!images_.empty() || !mentions_.empty());
    // The number of attachments affects both the send button and the upload entry.
    refresh();
}

void Composer::attachImages(const std::vector<std::string>& urls) {
    // Appends in order and drops whatever exceeds maxImages.
    for (const std::string& url : urls)
        if (images_.size() < maxImages) images_.push_back(url);
    refreshAttachments();
}

void Composer::setDraft(const std::string& text, std::vector<Mention> mentions,
                        std::vector<std::string> images) {
    mentions_ = std::move(mentions);
    // Must come before attachImages, which appends and would otherwise keep the old draft's
    // images. That call also draws the new mentions.
    images_.clear();
    edit_->setPlainText(QString::fromStdString(text));
    edit_->moveCursor(QTextCursor::End);
    // Setting the text and moving the cursor both run onTextChanged, which may have opened the
    // list for a draft with a mention query in it.
    closeMentions();
    attachImages(images);
}

void Composer::chooseImages() {
    if (!visionModel() || images_.size() >= maxImages) return;
    // The callback uses `this`, so a chooser must not call it after the composer is gone. The
    // image count is read when the files arrive, not when the chooser opens.
    chooser_(this, [this](const QStringList& paths) {
        attachImages(readImageFiles(paths, images_.size()));
    });
}

void Composer::onTextChanged() {
    send_->setEnabled(canSend());
    // Qt counts cursor positions in UTF-16 units, so the text is kept in that form for the query's
    // offsets to agree with the cursor.
    const std::u16string text = edit_->toPlainText().toStdU16String();
    query_ = mentionQueryAt(text, static_cast<std::size_t>(edit_->textCursor().position()));
    const DocState* doc = documents_.active();
    // Without a query or a document the candidates are empty, and the list is hidden below.
    candidates_ = query_ && doc
                      ? mentionCandidates(doc->project.nodes,
                                          QString::fromStdU16String(query_->text).toStdString())
                      : std::vector<Mention>{};
    mentionList_->clear();
    for (const Mention& candidate : candidates_) mentionList_->addItem(mentionItem(candidate));
    if (candidates_.empty()) {
        mentionList_->hide();
        return;
    }
    // Preselects the first candidate, so a pick without arrow keys has a row to take.
    mentionList_->setCurrentRow(0);
    // With rows of 24 px, three candidates give 3 × 24 + 8 = 80; twelve would give 296 and are
    // held at 240, where the list scrolls.
    const int height =
        std::min(240, mentionList_->sizeHintForRow(0) * static_cast<int>(candidates_.size()) + 8);
    const QPoint boxTop = edit_->parentWidget()->mapTo(mentionList_->parentWidget(), QPoint());
    // Sits 4 px above the box but never above its parent's top edge. It takes half the box's width
    // and at least 200: a box of 300 gives 200, one of 500 gives 250.
    mentionList_->setGeometry(boxTop.x(), std::max(0, boxTop.y() - height - 4),
                              std::max(200, edit_->parentWidget()->width() / 2), height);
    mentionList_->raise();
    mentionList_->show();
}

void Composer::onMentionKey(int key) {
    // Must not be 0 when an arrow key arrives, as both steps divide by it.
    const int rows = mentionList_->count();
    switch (key) {
    case Qt::Key_Up:
        // Adding rows - 1 steps back without going negative: from row 0 of 5 to (0 + 4) % 5 = 4.
        mentionList_->setCurrentRow((mentionList_->currentRow() + rows - 1) % rows);
        return;
    case Qt::Key_Down:
        mentionList_->setCurrentRow((mentionList_->currentRow() + 1) % rows);
        return;
    case Qt::Key_Escape:
        return closeMentions();
    default:
        // Any other key passed on picks the current row, or the first when none is current.
        return pickMention(std::max(0, mentionList_->currentRow()));
    }
}

void Composer::pickMention(int row) {
    if (!query_ || row < 0 || row >= static_cast<int>(candidates_.size())) return;
    // Copied, as is the query below, because closeMentions empties both members before they are
    // last used.
    const Mention picked = candidates_[static_cast<std::size_t>(row)];
    // A node already mentioned gets no second chip, yet its query is still taken out of the text.
    if (std::find(mentions_.begin(), mentions_.end(), picked) == mentions_.end())
        mentions_.push_back(picked);
    const MentionQuery query = *query_;
    const std::u16string text = withoutMentionQuery(edit_->toPlainText().toStdU16String(), query);
    closeMentions();
    edit_->setPlainText(QString::fromStdU16String(text));
    QTextCursor cursor = edit_->textCursor();
    // The cursor goes back to where the query began, held within the shortened text.
    cursor.setPosition(static_cast<int>(std::min(query.start, text.size())));
    edit_->setTextCursor(cursor);
    // setPlainText and the cursor move ran onTextChanged again, which may have found another
    // query; this closes the list once more.
    closeMentions();
    edit_->setFocus();
    refreshAttachments();
}

// Clearing the query and candidates, not just hiding the list, makes mentionsOpen false and
// pickMention a no-op.
void Composer::closeMentions() {
    query_.reset();
    candidates_.clear();
    mentionList_->hide();
}

void Composer::send() {
    // The edit's sendRequested also comes here without passing through the button, so its disabled
    // or hidden state is no guard.
    if (!canSend() || agent_.isStreaming(documents_.activeId())) return;
    // Built before mentions_ is cleared, since the mentions become part of the message.
    const std::string text = messageText(edit_->toPlainText().toStdString(), mentions_);
    std::vector<std::string> images = std::exchange(images_, {});
    mentions_.clear();
    edit_->clear();
    closeMentions();
    refreshAttachments();
    // Emitted before the message is handed over, so that the panel's list is set to stick to the
    // bottom when the new message arrives.
    emit sent();
    const std::string& model = settings_.model();
    // The setting may still be on from another model while the toggle is hidden, so the model's
    // support is checked as well.
    agent_.sendAgent(documents_.activeId(), text, supportsThinking(model) && settings_.thinking(),
                     std::move(images));
}

} // namespace zorvi::ui::ai
