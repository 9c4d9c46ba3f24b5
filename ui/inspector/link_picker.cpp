/*
 * Shows an overlay with a searchable list of nodes and links the clicked one under a gate. open()
 * checks the gate and shows the picker; from then on each change of the store runs refresh(),
 * which closes the picker if the gate is gone and otherwise continues through showRows() to
 * placeDialog(). A new search text enters the same path at showRows(), and a click on a row goes
 * to choose(). The gate and its document are kept as identifiers and looked up again each time, so
 * no node pointer is held across a change of the store.
 */
#include "ui/inspector/link_picker.hpp"

#include "ui/drawing/shape_painter.hpp"
#include "ui/editing/operations.hpp"
#include "ui/inspector/inspector_style.hpp"
#include "ui/inspector/inspector_texts.hpp"
#include "ui/inspector/link_picker_delegate.hpp"
#include "ui/inspector/link_picker_model.hpp"
#include "ui/platform/qt_string.hpp"
#include "ui/stores/document_store.hpp"
#include "ui/style/colors.hpp"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace zorvi::ui {

namespace {

namespace look = inspector_style;
namespace text = inspector_text;

// Gives null for an unknown or inactive document, an unknown node and a node that is not a gate.
// The document has to be the active one because choose() calls link() without naming a document.
// Use the pointer at once and do not keep it.
const Node* gateOf(const DocumentStore& store, const std::string& docId, const std::string& id) {
    const DocState* doc = store.doc(docId);
    if (doc == nullptr || store.activeId() != docId) return nullptr;
    const Node* node = doc->project.nodes.find(id);
    return node && node->isGate() ? node : nullptr;
}

// Without a parent the picker is a window of its own of this size.
constexpr QSize kOwnWindowSize{640, 640};

} // namespace

// Takes the parent's window as its own parent, so the overlay covers the whole window and not just
// the calling widget. dialog_ must stay declared before the widgets created inside it, since
// members are initialized in the order of their declaration.
LinkPicker::LinkPicker(DocumentStore& store, std::string gateId, QWidget* parent)
    : QWidget(parent ? parent->window() : nullptr)
    , store_(store)
    , gateId_(std::move(gateId))
    , docId_(store.activeId())
    , dialog_(new QFrame(this))
    , title_(new QLabel(dialog_))
    , search_(new QLineEdit(dialog_))
    , list_(new QListView(dialog_))
    , empty_(new QLabel(qtString(text::pickerNoMatch), dialog_))
    , model_(new LinkPickerModel(this)) {
    setObjectName("linkPicker");
    // close() only schedules the deletion, so a method that calls it may still return normally.
    setAttribute(Qt::WA_DeleteOnClose);
    setStyleSheet(look::pickerStyleSheet());
    if (parentWidget()) {
        setGeometry(parentWidget()->rect());
        // A child widget does not follow its parent's size by itself; eventFilter() copies each
        // new size.
        parentWidget()->installEventFilter(this);
    } else {
        resize(kOwnWindowSize);
    }

    dialog_->setObjectName("linkPickerDialog");
    auto* layout = new QVBoxLayout(dialog_);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(10);

    auto* header = new QHBoxLayout();
    title_->setObjectName("linkPickerTitle");
    // Wrapping makes the dialog's height depend on its width, which placeDialog() relies on when
    // it asks the layout for a height.
    title_->setWordWrap(true);
    look::setFont(*title_, 14, 600);
    header->addWidget(title_, 1);
    auto* close = new QPushButton(qtString(text::pickerClose), dialog_);
    close->setObjectName("linkPickerClose");
    close->setAccessibleName(qtString(text::pickerCloseName));
    close->setFixedSize(24, 24);
    close->setCursor(Qt::PointingHandCursor);
    look::setFont(*close, 18);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    header->addWidget(close, 0, Qt::AlignTop);
    layout->addLayout(header);

    search_->setObjectName("linkPickerSearch");
    search_->setPlaceholderText(qtString(text::pickerSearchPlaceholder));
    search_->setFixedHeight(look::fieldHeight + 4);
    look::setFont(*search_, 13);
    connect(search_, &QLineEdit::textChanged, this, &LinkPicker::showRows);
    layout->addWidget(search_);

    list_->setObjectName("linkPickerList");
    list_->setModel(model_);
    list_->setItemDelegate(new LinkPickerDelegate(list_));
    list_->setUniformItemSizes(true);
    // Without tracking, move events arrive only while a button is held, and eventFilter() could
    // not change the cursor on hover.
    list_->setMouseTracking(true);
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setFrameShape(QFrame::NoFrame);
    // The viewport, not the list itself, receives the mouse events over the rows.
    list_->viewport()->installEventFilter(this);
    connect(list_, &QListView::clicked, this, &LinkPicker::choose);
    layout->addWidget(list_);

    empty_->setObjectName("linkPickerEmpty");
    empty_->setAlignment(Qt::AlignCenter);
    empty_->setMinimumHeight(60);
    look::setFont(*empty_, 13);
    layout->addWidget(empty_);

    connect(&store_, &DocumentStore::changed, this, &LinkPicker::refresh);
    refresh();
}

// The check comes before construction, so a null result leaves nothing behind. The picker deletes
// itself when closed, so the returned pointer must not be used after that.
LinkPicker* LinkPicker::open(DocumentStore& store, std::string gateId, QWidget* parent) {
    if (!gateOf(store, store.activeId(), gateId)) return nullptr;
    auto* picker = new LinkPicker(store, std::move(gateId), parent);
    picker->show();
    picker->raise();
    picker->search_->setFocus();
    return picker;
}

void LinkPicker::refresh() {
    const Node* gate = gateOf(store_, docId_, gateId_);
    if (gate == nullptr) {
        close();
        return;
    }
    title_->setText(qtString(text::pickerTitle(gate->label())));
    showRows();
}

void LinkPicker::showRows() {
    const DocState* doc = store_.doc(docId_);
    if (doc == nullptr) return;
    model_->setRows(matchingCandidates(linkCandidates(doc->project, gateId_), search_->text()));
    const int rows = model_->rowCount();
    // Exactly one of the list and the empty notice is visible. A hidden widget takes no room in
    // the layout, so placeDialog() has to run after this.
    list_->setVisible(rows > 0);
    empty_->setVisible(rows == 0);
    // The list is as tall as its rows up to the limit, then scrolls: 3 rows ask for 3 * 34 = 102
    // pixels.
    list_->setFixedHeight(
        std::min(look::pickerListMaxHeight, rows * LinkPickerDelegate::rowHeight));
    placeDialog();
}

void LinkPicker::choose(const QModelIndex& index) {
    // A click on a row that cannot be linked leaves the picker open and the document unchanged.
    if (!index.isValid() || !model_->row(index.row()).valid) return;
    // Copied: linking refreshes the rows.
    const std::string childId = model_->row(index.row()).id;
    store_.link(gateId_, childId);
    close();
}

// Fixes the width first, since the height follows from it, then limits the height to the overlay
// and centres the dialog. In a 640 by 640 window, a dialog of 400 by 300 lands at (120, 170).
void LinkPicker::placeDialog() {
    const int width =
        std::min(look::pickerWidth, static_cast<int>(this->width() * look::pickerMaxWidthShare));
    dialog_->setFixedWidth(width);
    const int height = std::min(dialog_->layout()->totalHeightForWidth(width), this->height());
    dialog_->setFixedHeight(height);
    dialog_->move((this->width() - width) / 2, (this->height() - height) / 2);
}

void LinkPicker::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), draw::cssColor(palette::dialogBackdrop));
}

void LinkPicker::mousePressEvent(QMouseEvent* event) {
    // Presses inside the dialog that its widgets leave reach here too.
    if (!dialog_->geometry().contains(event->position().toPoint())) close();
}

void LinkPicker::keyPressEvent(QKeyEvent* event) {
    // The search field makes no use of Escape, so the key reaches this handler even while the user
    // is typing.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void LinkPicker::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeDialog();
}

// Only observes: events go on to the base class and are not consumed here. The new geometry leads
// to resizeEvent(), which places the dialog again. Without a parent the first test never matches.
bool LinkPicker::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    } else if (watched == list_->viewport() && event->type() == QEvent::MouseMove) {
        const QModelIndex index =
            list_->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        const bool blocked = index.isValid() && !model_->row(index.row()).valid;
        list_->viewport()->setCursor(blocked ? Qt::ForbiddenCursor : Qt::PointingHandCursor);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zorvi::ui
