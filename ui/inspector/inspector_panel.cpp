/*
 * Builds the controls for one node and carries edits to the document store. The constructor lays
 * out the blocks, those for a gate or the one for a probability, and ends in showView, which fills
 * in all values. User actions call the store with the id held in view_; nothing is written to the
 * widgets in return, as the new values come back through a later showView. For that round trip to
 * settle, the editing signals used here are those that only the user sets off, and showView leaves
 * alone a text field that already agrees with the document.
 */
#include "ui/inspector/inspector_panel.hpp"

#include "ui/drawing/palette.hpp"
#include "ui/drawing/shape_painter.hpp"
#include "ui/inspector/inspector_style.hpp"
#include "ui/inspector/inspector_texts.hpp"
#include "ui/inspector/inspector_undo_passthrough.hpp"
#include "ui/inspector/inspector_vote_k.hpp"
#include "ui/model/labels.hpp"
#include "ui/platform/qt_string.hpp"
#include "ui/stores/document_store.hpp"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPolygonF>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

namespace zorvi::ui {

namespace {

namespace style = inspector_style;
namespace text = inspector_text;

// The gate types offered for choice, in the drop-down's order.
constexpr std::array<GateType, 3> kGateChoices{GateType::And, GateType::Or, GateType::Vote};

// The drop-down is filled from the same array, so an index here is also its row: And is 0, Or is
// 1, Vote is 2. The -1 makes setCurrentIndex clear the choice.
int choiceIndex(GateType type) {
    for (std::size_t i = 0; i < kGateChoices.size(); ++i)
        if (kGateChoices[i] == type) return static_cast<int>(i);
    return -1; // inhibit (or an unknown type) is shown as no choice
}

QLabel* caption(std::string_view s, QWidget* parent) {
    auto* label = new QLabel(qtString(s), parent);
    style::setRole(*label, "caption");
    style::setFont(*label, 10.5);
    return label;
}

// A block: a column with the caption's small gap, no margins.
QVBoxLayout* blockLayout(QWidget* block) {
    auto* layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(style::captionGap);
    return layout;
}

// Used for the name and the probability, which both write to the document with each edit; that is
// why the undo keys are passed on here and not by the callers.
QLineEdit* field(const char* objectName, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    style::setRole(*edit, "field");
    edit->setFixedHeight(style::fieldHeight);
    style::setFont(*edit, 12.5);
    passUndoKeysToWindow(*edit);
    return edit;
}

QPushButton* button(std::string_view s, const char* objectName, int height, QWidget* parent) {
    auto* b = new QPushButton(qtString(s), parent);
    b->setObjectName(objectName);
    b->setFixedHeight(height);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// The drop-down with its arrow drawn here: a styled combo box loses the
// platform's arrow.
class GateTypeBox : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    // The base class paints frame and text first, so the triangle ends up on top of them.
    void paintEvent(QPaintEvent* event) override {
        QComboBox::paintEvent(event);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(draw::cssColor(palette::ink3));
        // The centre lies 13 px from the right edge, within the 22 px that the style sheet sets
        // aside for the drop-down part.
        painter.drawPolygon(arrowAt(QPointF(width() - 13.0, height() / 2.0)));
    }

private:
    // A small downward triangle centred on `centre`.
    static QPolygonF arrowAt(QPointF centre) {
        return QPolygonF(
            {centre + QPointF(-4, -2), centre + QPointF(4, -2), centre + QPointF(0, 3)});
    }
};

// The cursor is set both ways, because button() starts every button with the pointing hand and a
// button can become available again.
void setAvailable(QPushButton& b, bool available) {
    b.setEnabled(available);
    b.setCursor(available ? Qt::PointingHandCursor : Qt::ForbiddenCursor);
}

} // namespace

// The view decides which blocks exist, and that choice holds for the panel's whole life. The
// widgets are children of the panel or of a block in it, so they go when it goes.
InspectorPanel::InspectorPanel(DocumentStore& store, const InspectorView& view, QWidget* parent)
    : QWidget(parent)
    , store_(store)
    , view_(view) {
    setObjectName("inspectorPanel");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(style::padding, style::padding, style::padding, style::padding);
    layout->setSpacing(style::blockGap);

    title_ = new QLabel(this);
    title_->setObjectName("inspectorTitle");
    title_->setWordWrap(true);
    style::setFont(*title_, 12.5, 700);
    layout->addWidget(title_);

    sharedNotice_ = new QLabel(this);
    sharedNotice_->setObjectName("inspectorSharedNotice");
    sharedNotice_->setWordWrap(true);
    style::setFont(*sharedNotice_, 11);
    layout->addWidget(sharedNotice_);

    auto* nameBlock = new QWidget(this);
    auto* nameLayout = blockLayout(nameBlock);
    nameLayout->addWidget(caption(text::nameCaption, nameBlock));
    // textEdited, connected below, is sent for the user's typing and not for setText. So showView
    // can rewrite the field after an undo without a rename going back to the store.
    name_ = field("inspectorName", nameBlock);
    nameLayout->addWidget(name_);
    layout->addWidget(nameBlock);
    // Every change is committed at once, as typed: one undo step per change.
    connect(name_, &QLineEdit::textEdited, this,
            [this](const QString& label) { store_.rename(view_.nodeId, label.toStdString()); });

    // The pointers of the blocks not built stay null. showView may touch them only behind the same
    // test of view.gate, which is why a panel must never be given a view of the other sort.
    if (view.gate) {
        layout->addWidget(buildGateBlock());
        layout->addWidget(buildConditionBlock());
    } else {
        layout->addWidget(buildProbabilityBlock());
    }
    layout->addWidget(buildAssistantBlock());

    delete_ = button(text::deleteOccurrence, "inspectorDelete", style::deleteHeight, this);
    style::setFont(*delete_, 12.5);
    connect(delete_, &QPushButton::clicked, this, &InspectorPanel::deleteOccurrence);
    layout->addWidget(delete_);

    // Made without a text, since the label holds the number of places; showView writes it and
    // hides the button for a node that is not shared.
    deleteEverywhere_ = button({}, "inspectorDeleteEverywhere", style::deleteHeight, this);
    style::setFont(*deleteEverywhere_, 12.5);
    connect(deleteEverywhere_, &QPushButton::clicked, this,
            [this] { store_.deleteEverywhere(view_.nodeId); });
    layout->addWidget(deleteEverywhere_);
    layout->addStretch();

    // Must come last: it writes to the widgets of every block built above.
    showView(view);
}

QWidget* InspectorPanel::buildGateBlock() {
    auto* block = new QWidget(this);
    auto* layout = blockLayout(block);
    layout->addWidget(caption(text::gateCaption, block));

    gateType_ = new GateTypeBox(block);
    gateType_->setObjectName("inspectorGateType");
    gateType_->setAccessibleName(qtString(text::gateCaption));
    style::setRole(*gateType_, "field");
    gateType_->setFixedHeight(style::fieldHeight);
    style::setFont(*gateType_, 12.5);
    // Rows are added in the array's order, which choiceIndex and chooseGateType rely on to turn a
    // type into a row and back.
    for (GateType type : kGateChoices) gateType_->addItem(qtString(*gateTypeLabel(type)));
    // activated is sent when the user picks a row, even the current one, but not for the
    // setCurrentIndex in showView. Showing a gate therefore never changes it, and chooseGateType
    // sorts out the repeated choice.
    connect(gateType_, &QComboBox::activated, this, &InspectorPanel::chooseGateType);
    layout->addWidget(gateType_);

    conditionNote_ = new QLabel(block);
    conditionNote_->setObjectName("inspectorConditionNote");
    style::setFont(*conditionNote_, 11);
    layout->addWidget(conditionNote_);

    voteK_ = new VoteKEditor(block);
    connect(voteK_, &VoteKEditor::committed, this,
            [this](int k) { store_.setGateType(view_.nodeId, GateType::Vote, k); });
    // The layout already puts 5 px between its widgets; 12 - 5 = 7 px more makes the full block
    // gap.
    layout->addSpacing(style::blockGap - style::captionGap);
    layout->addWidget(voteK_);
    return block;
}

// Both the box for an existing condition and the button to add one are built. showView then shows
// exactly one of them, so adding or removing a condition needs no new panel.
QWidget* InspectorPanel::buildConditionBlock() {
    auto* block = new QWidget(this);
    auto* layout = blockLayout(block);
    auto* rule = new QFrame(block);
    rule->setObjectName("inspectorRule");
    rule->setFixedHeight(1);
    layout->addWidget(rule);
    layout->addSpacing(style::blockGap - style::captionGap);
    layout->addWidget(caption(text::conditionCaption, block));

    conditionBox_ = new QFrame(block);
    conditionBox_->setObjectName("inspectorConditionBox");
    auto* boxLayout = new QVBoxLayout(conditionBox_);
    boxLayout->setContentsMargins(10, 8, 10, 8);
    boxLayout->setSpacing(4);
    auto* line = new QHBoxLayout();
    line->setSpacing(6);
    conditionId_ = new QLabel(conditionBox_);
    conditionId_->setObjectName("inspectorConditionId");
    style::setFont(*conditionId_, 11.5, 400, draw::FontFamily::Identifier);
    conditionLabel_ = new QLabel(conditionBox_);
    conditionLabel_->setObjectName("inspectorConditionLabel");
    style::setFont(*conditionLabel_, 12.5);
    line->addWidget(conditionId_);
    line->addWidget(conditionLabel_, 1);
    boxLayout->addLayout(line);
    removeCondition_ = button(text::removeCondition, "inspectorRemoveCondition", 20, conditionBox_);
    style::setFont(*removeCondition_, 12);
    connect(removeCondition_, &QPushButton::clicked, this,
            [this] { store_.removeCondition(view_.nodeId); });
    // The alignment keeps the button at its own width; without it the layout would stretch the
    // clickable area across the box.
    boxLayout->addWidget(removeCondition_, 0, Qt::AlignLeft);
    layout->addWidget(conditionBox_);

    addCondition_ =
        button(text::addCondition, "inspectorAddCondition", style::addConditionHeight, block);
    style::setFont(*addCondition_, 12.5);
    connect(addCondition_, &QPushButton::clicked, this,
            [this] { store_.addCondition(view_.nodeId); });
    layout->addWidget(addCondition_);
    return block;
}

QWidget* InspectorPanel::buildProbabilityBlock() {
    auto* block = new QWidget(this);
    auto* layout = blockLayout(block);
    layout->addWidget(caption(text::probCaption, block));
    prob_ = field("inspectorProb", block);
    prob_->setAccessibleName(qtString(text::probCaption));
    prob_->setPlaceholderText(qtString(text::probPlaceholder));
    // Only typing commits a value. The hint below listens to textChanged instead, which is also
    // sent for setText.
    connect(prob_, &QLineEdit::textEdited, this, &InspectorPanel::commitProbability);
    layout->addWidget(prob_);
    probHint_ = new QLabel(block);
    probHint_->setObjectName("inspectorProbHint");
    style::setFont(*probHint_, 11);
    // Hidden by hand, because a node without a probability leaves the field empty in showView: no
    // text changes, so no signal comes to hide the hint.
    probHint_->hide();
    layout->addWidget(probHint_);
    // Typed or set after an undo: the hint follows whatever the field shows.
    connect(prob_, &QLineEdit::textChanged, this, &InspectorPanel::showProbabilityHint);
    return block;
}

QWidget* InspectorPanel::buildAssistantBlock() {
    auto* block = new QWidget(this);
    auto* layout = new QHBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    // The local lambda runs only while this block is built, but the click handler outlives it. It
    // therefore copies the mode pointer, which refers to a string literal, and reads id and label
    // from view_ at the click, so a renamed node is sent with its new label.
    const auto assist = [&](std::string_view s, const char* objectName, const char* mode) {
        QPushButton* b = button(s, objectName, style::assistHeight, block);
        style::setRole(*b, "assist");
        style::setFont(*b, 12, 600);
        connect(b, &QPushButton::clicked, this,
                [this, mode] { emit expandRequested(view_.nodeId, view_.label, mode); });
        layout->addWidget(b, 1);
        return b;
    };
    expandDirect_ = assist(text::expandDirect, "inspectorExpandDirect", "direct");
    expandFull_ = assist(text::expandFull, "inspectorExpandFull", "full");
    return block;
}

void InspectorPanel::showView(const InspectorView& view) {
    // The click and edit handlers read view_ when the user acts, so it has to follow each update,
    // not just the first.
    view_ = view;
    title_->setText(qtString(view.title));
    sharedNotice_->setVisible(view.shared());
    sharedNotice_->setText(qtString(text::sharedNotice(view.occurrences)));

    // Only a change made elsewhere (undo, the assistant) rewrites a field;
    // what the user types is already in the document.
    if (name_->text().toStdString() != view.label) name_->setText(qtString(view.label));

    if (view.gate) {
        gateType_->setCurrentIndex(choiceIndex(view.gateType));
        const auto note = conditionNote(view);
        conditionNote_->setVisible(note.has_value());
        conditionNote_->setText(qtString(note.value_or("")));
        voteK_->setVisible(view.gateType == GateType::Vote);
        // Set even while the editor is hidden, so that it holds the right k and number of inputs
        // once the gate becomes a vote gate.
        voteK_->showValue(view.voteK, view.voteInputs);
        conditionBox_->setVisible(view.condition.has_value());
        addCondition_->setVisible(!view.condition);
        if (view.condition) {
            conditionId_->setText(qtString(view.condition->id));
            conditionLabel_->setText(qtString(view.condition->label));
        }
    } else if (probabilityFromInput(prob_->text().toStdString()) != view.prob) {
        // Reached only when field and document differ as numbers, not as texts. With "0.10" typed
        // the document holds 0.1, both sides read 0.1, and the typed zero stays. Text that is no
        // number reads as no value, which equals a cleared probability, so it stays as well,
        // together with its hint.
        prob_->setText(view.prob ? qtString(probabilityText(*view.prob)) : QString());
    }

    setAvailable(*delete_, view.deletable);
    deleteEverywhere_->setVisible(view.shared());
    deleteEverywhere_->setText(qtString(text::deleteEverywhere(view.occurrences)));
}

void InspectorPanel::setAssistantRunning(bool running) {
    // Asking again while the assistant works for this document would do nothing.
    setAvailable(*expandDirect_, !running);
    setAvailable(*expandFull_, !running);
}

void InspectorPanel::chooseGateType(int index) {
    // Guards the array access below, as a row of -1 stands for no choice.
    if (index < 0 || index >= static_cast<int>(kGateChoices.size())) return;
    const GateType type = kGateChoices[static_cast<std::size_t>(index)];
    if (type == view_.gateType) return; // the same choice again changes nothing
    // The gate is looked up again because view_.voteK is rounded down and bounded for display.
    // kForChoice needs the stored number: a k of 2.5 is passed on as 2.5, though the view shows 2.
    const Node* node =
        store_.active() ? store_.active()->project.nodes.find(view_.nodeId) : nullptr;
    if (node == nullptr) return;
    store_.setGateType(view_.nodeId, type, kForChoice(type, node->gate()));
}

// An empty field and text that is no number both give no value, and the store is told so. A number
// outside the range is not held back: 1.5 is committed as 1.5 and only the hint speaks up.
void InspectorPanel::commitProbability(const QString& input) {
    store_.setProb(view_.nodeId, probabilityFromInput(input.toStdString()));
}

void InspectorPanel::showProbabilityHint(const QString& input) {
    const auto hint = probabilityHint(input.toStdString());
    probHint_->setVisible(hint.has_value());
    probHint_->setText(qtString(hint.value_or("")));
    // Styles are applied again only when the warning turns on or off, not at every key. A property
    // never set reads as false, so a valid first input ends here.
    if (prob_->property("warning").toBool() == hint.has_value()) return;
    prob_->setProperty("warning", hint.has_value());
    style::repolish(*prob_);
}

// Removes one place of the node, where deleteEverywhere goes by id. A shared node has the same id
// in all its places, so only the selected path tells which one is meant; it is read at the click,
// not taken from view_.
void InspectorPanel::deleteOccurrence() {
    const DocState* doc = store_.active();
    if (doc == nullptr || !doc->selectedPath) return;
    store_.unlinkAt(*doc->selectedPath);
}

} // namespace zorvi::ui
