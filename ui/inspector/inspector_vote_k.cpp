/*
 * Turns typing and clicks on the step buttons into proposals for k and shows the value that
 * results. Both routes end in propose(), which clamps through voteKFor(), emits committed() and
 * then decides whether the field is rewritten. showValue() brings in k and n from outside and may
 * run while committed() is still being emitted, so committingTyped_ keeps it from replacing text
 * the user is in the middle of typing. The buttons step from k_ and the clamp uses inputs_, so
 * both must be current before a proposal is made.
 */
#include "ui/inspector/inspector_vote_k.hpp"

#include "ui/inspector/inspector_style.hpp"
#include "ui/inspector/inspector_texts.hpp"
#include "ui/inspector/inspector_undo_passthrough.hpp"
#include "ui/inspector/inspector_view.hpp"
#include "ui/platform/qt_string.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zorvi::ui {

namespace {

QPushButton* stepButton(std::string_view text, std::string_view name, const char* objectName,
                        QWidget* parent) {
    auto* button = new QPushButton(qtString(text), parent);
    button->setObjectName(objectName);
    button->setAccessibleName(qtString(name));
    // Without focus of its own, a clicked button leaves the cursor in the field and does not set
    // off editingFinished.
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(16, 13);
    inspector_style::setFont(*button, 8);
    return button;
}

} // namespace

VoteKEditor::VoteKEditor(QWidget* parent)
    : QWidget(parent) {
    setObjectName("inspectorVoteK");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(inspector_style::captionGap);

    auto* caption = new QLabel(qtString(inspector_text::voteKCaption), this);
    inspector_style::setRole(*caption, "caption");
    inspector_style::setFont(*caption, 10.5);
    layout->addWidget(caption);

    auto* row = new QHBoxLayout();
    row->setSpacing(8);
    auto* box = new QFrame(this);
    box->setObjectName("inspectorVoteKBox");
    box->setFixedHeight(inspector_style::fieldHeight);
    auto* boxLayout = new QHBoxLayout(box);
    boxLayout->setContentsMargins(1, 0, 3, 0);
    boxLayout->setSpacing(0);

    field_ = new QLineEdit(box);
    field_->setObjectName("inspectorVoteKField");
    field_->setAccessibleName(qtString(inspector_text::voteKField));
    field_->setFixedWidth(inspector_style::voteKFieldWidth);
    field_->setAlignment(Qt::AlignCenter);
    inspector_style::setFont(*field_, 13, 600);
    passUndoKeysToWindow(*field_);
    boxLayout->addWidget(field_);

    auto* steps = new QVBoxLayout();
    steps->setSpacing(0);
    up_ = stepButton(inspector_text::voteKUp, inspector_text::voteKUpName, "inspectorVoteKUp", box);
    down_ = stepButton(inspector_text::voteKDown, inspector_text::voteKDownName,
                       "inspectorVoteKDown", box);
    steps->addWidget(up_);
    steps->addWidget(down_);
    boxLayout->addLayout(steps);
    row->addWidget(box);

    total_ = new QLabel(this);
    total_->setObjectName("inspectorVoteKTotal");
    inspector_style::setFont(*total_, 12.5);
    row->addWidget(total_);
    row->addStretch();
    layout->addLayout(row);

    // textEdited reports the user's edits only, so the setText() in showK() does not come back
    // here as a new proposal.
    connect(field_, &QLineEdit::textEdited, this, &VoteKEditor::onTextEdited);
    // Unfinished text shows k again once the user leaves the field.
    connect(field_, &QLineEdit::editingFinished, this, &VoteKEditor::showK);
    connect(up_, &QPushButton::clicked, this, [this] { propose(k_ + 1LL, false); });
    connect(down_, &QPushButton::clicked, this, [this] { propose(k_ - 1LL, false); });
}

void VoteKEditor::showValue(int k, int inputs) {
    k_ = k;
    inputs_ = inputs;
    total_->setText(qtString(inspector_text::voteKTotalPrefix) + QString::number(inputs));
    // With n = 3, k = 1 leaves only the up button enabled and k = 3 only the down button.
    up_->setEnabled(k < inputs);
    down_->setEnabled(k > 1);
    up_->setCursor(up_->isEnabled() ? Qt::PointingHandCursor : Qt::ForbiddenCursor);
    down_->setCursor(down_->isEnabled() ? Qt::PointingHandCursor : Qt::ForbiddenCursor);
    // While the user's own text is being committed, propose() decides.
    if (!committingTyped_) showK();
}

void VoteKEditor::showK() {
    // Writes only a different text, because setText() moves the cursor to the end and drops the
    // selection.
    const QString text = QString::number(k_);
    if (field_->text() != text) field_->setText(text);
}

void VoteKEditor::propose(std::optional<long long> value, bool typed) {
    // Text without a number still commits: an empty field gives k = 1 at once, while the field
    // itself stays empty until the user leaves it.
    const int k = voteKFor(value, inputs_);
    committingTyped_ = typed;
    emit committed(k);
    committingTyped_ = false;
    // Set here as well, so that the next step starts from the committed k even if no receiver
    // answers with showValue().
    k_ = k;
    // Typed text that reads as a number shows the committed k at once (7
    // becomes 3); text that does not yet ("", "-") is left for the user to
    // finish and shows k when the field is left.
    if (!typed || value) showK();
}

void VoteKEditor::onTextEdited(const QString& text) {
    propose(leadingInteger(text.toStdString()), true);
}

} // namespace zorvi::ui
