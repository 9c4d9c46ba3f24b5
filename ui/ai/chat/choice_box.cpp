/*
 * Builds the question and its option buttons from a kept copy of the choice and turns clicks into
 * the `answered` signal. A click on an option lands in toggle, which either answers at once or
 * only updates the confirm button; confirm later reads the checked states back from the buttons.
 * The buttons themselves hold the selection, and options_ and choice_.options share one index, so
 * both must keep the same order.
 */
#include "ui/ai/chat/choice_box.hpp"

#include "ui/ai/chat/chat_texts.hpp"
#include "ui/ai/widgets/ai_style.hpp"
#include "ui/style/colors.hpp"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace zorvi::ui::ai {

ChoiceBox::ChoiceBox(const PendingChoice& choice, QWidget* parent)
    : QFrame(parent)
    , choice_(choice) {
    setObjectName("ai-choice");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(6);
    // Escaped because the label shows rich text: `a < b` in a question could otherwise be read as
    // markup. The hint's span is added afterwards so that it stays markup.
    QString question = QString::fromStdString(choice.question).toHtmlEscaped();
    if (choice.multi)
        question += QStringLiteral("<span style=\"color:%1\">%2</span>")
                        .arg(QString::fromUtf8(palette::ink3.data(), palette::ink3.size()),
                             chat_texts::kMulti);
    auto* label = new QLabel(question, this);
    label->setObjectName("ai-choice-question");
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    column->addWidget(label);
    for (std::size_t i = 0; i < choice.options.size(); ++i) {
        auto* option = new QPushButton(QString::fromStdString(choice.options[i]), this);
        option->setObjectName(QStringLiteral("ai-choice-option-%1").arg(i));
        setRole(*option, "choice");
        option->setCheckable(choice.multi);
        option->setCursor(Qt::PointingHandCursor);
        column->addWidget(option);
        options_.push_back(option);
        connect(option, &QPushButton::clicked, this, [this, i] { toggle(i); });
    }
    if (choice.multi) {
        confirm_ = new QPushButton(chat_texts::kConfirm, this);
        confirm_->setObjectName("ai-choice-confirm");
        setRole(*confirm_, "dark");
        confirm_->setFixedHeight(28);
        confirm_->setEnabled(false);
        auto* row = new QHBoxLayout;
        row->addWidget(confirm_);
        row->addStretch();
        column->addLayout(row);
        connect(confirm_, &QPushButton::clicked, this, &ChoiceBox::confirm);
    }
}

void ChoiceBox::toggle(std::size_t option) {
    // A single choice has no confirm button, so this return also keeps the null confirm_ from
    // being used below.
    if (!choice_.multi) {
        emit answered(choice_.options[option]);
        return;
    }
    // Qt flips a checkable button before it emits `clicked`, so the count includes this click:
    // checking a second option gives 2, unchecking the only one gives 0 and disables the button
    // again.
    const auto chosen = std::count_if(options_.begin(), options_.end(),
                                      [](const QPushButton* b) { return b->isChecked(); });
    confirm_->setEnabled(chosen > 0);
    confirm_->setText(
        chosen > 0 ? QString(chat_texts::kConfirmCount).replace("{n}", QString::number(chosen))
                   : QString(chat_texts::kConfirm));
}

void ChoiceBox::confirm() {
    std::string answer;
    for (std::size_t i = 0; i < options_.size(); ++i) {
        if (!options_[i]->isChecked()) continue;
        // The separator goes before each text but the first: A and C checked out of A, B, C give
        // A、C.
        if (!answer.empty()) answer += "、";
        answer += choice_.options[i];
    }
    if (!answer.empty()) emit answered(answer);
}

} // namespace zorvi::ui::ai
