/*
 * Shows a round's steps as rows and, below them, the box that waits for an answer. `setSteps`
 * compares its input with the copies kept from the last call and stops early when nothing differs.
 * Otherwise it recreates the rows, but replaces a box only when its own request changed. The
 * answers of the boxes leave through the block's own signals.
 */
#include "ui/ai/chat/step_block.hpp"

#include "ui/ai/chat/chat_texts.hpp"
#include "ui/ai/chat/choice_box.hpp"
#include "ui/ai/chat/confirm_box.hpp"
#include "ui/ai/chat/step_icon.hpp"
#include "ui/style/colors.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zorvi::ui::ai {
namespace {

QString colorName(std::string_view color) {
    return QString::fromUtf8(color.data(), static_cast<qsizetype>(color.size()));
}

// Done and skipped steps fade to `ink3`, while other states keep the full ink. A detail equal to
// the summary is dropped, so the same words do not appear twice.
QString rowText(const Step& step) {
    const bool quiet = step.status == StepStatus::Done || step.status == StepStatus::Skipped;
    // The label renders HTML, so the summary must be escaped. Passing both values to one `arg`
    // call also keeps a "%1" inside the summary from being replaced.
    QString html = QStringLiteral("<span style=\"color:%1\">%2</span>")
                       .arg(colorName(quiet ? palette::ink3 : palette::ink),
                            QString::fromStdString(step.summary).toHtmlEscaped());
    if (step.detail && *step.detail != step.summary)
        html += QStringLiteral("<span style=\"color:%1\">%2</span>")
                    .arg(colorName(palette::ink3),
                         QString(chat_texts::kDetail)
                             .replace("{detail}", QString::fromStdString(*step.detail))
                             .toHtmlEscaped());
    return html;
}

QWidget* stepRow(const Step& step, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName("ai-step");
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto* icon = new StepIcon(step.status, row);
    // Top alignment keeps the icon beside the first line when the text wraps.
    layout->addWidget(icon, 0, Qt::AlignTop);
    auto* text = new QLabel(rowText(step), row);
    text->setObjectName("ai-step-text");
    text->setTextFormat(Qt::RichText);
    text->setWordWrap(true);
    layout->addWidget(text, 1);
    return row;
}

} // namespace

// Counts steps that get no row too: a single step awaiting confirmation already makes this true.
bool hasStepBlock(const std::vector<Step>& steps, const MessageExtras& extras) {
    return !steps.empty() || extras.confirm || extras.choice;
}

StepBlock::StepBlock(QWidget* parent)
    : QFrame(parent) {
    setObjectName("ai-steps");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(9, 0, 0, 0);
    column->setSpacing(6);
    rows_ = new QWidget(this);
    rowsLayout_ = new QVBoxLayout(rows_);
    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(2);
    column->addWidget(rows_);
}

bool StepBlock::setSteps(const std::vector<Step>& steps, const MessageExtras& extras) {
    if (steps == steps_ && extras.confirm == confirm_ && extras.choice == choice_) return false;
    steps_ = steps;
    // `takeAt` hands over the layout item but does not delete its widget, so both are deleted
    // here, before the new rows go in.
    while (QLayoutItem* item = rowsLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const Step& step : steps)
        if (step.status != StepStatus::AwaitingConfirm) {
            QWidget* row = stepRow(step, rows_);
            rowsLayout_->addWidget(row);
            row->show(); // now, so that the list measures it at once
        }
    // If the only step awaits confirmation, no row was added; hiding the empty container keeps the
    // column from reserving spacing above the box.
    rows_->setVisible(rowsLayout_->count() > 0);

    if (extras.confirm != confirm_) {
        confirm_ = extras.confirm;
        delete confirmBox_;
        confirmBox_ = nullptr;
        if (confirm_) {
            confirmBox_ = new ConfirmBox(confirm_->summary, this);
            layout()->addWidget(confirmBox_);
            confirmBox_->show();
            connect(confirmBox_, &ConfirmBox::answered, this, &StepBlock::confirmAnswered);
        }
    }
    if (extras.choice != choice_) {
        choice_ = extras.choice;
        delete choiceBox_;
        choiceBox_ = nullptr;
        if (choice_) {
            choiceBox_ = new ChoiceBox(*choice_, this);
            layout()->addWidget(choiceBox_);
            choiceBox_->show();
            connect(choiceBox_, &ChoiceBox::answered, this, &StepBlock::choiceAnswered);
        }
    }
    return true;
}

} // namespace zorvi::ui::ai
