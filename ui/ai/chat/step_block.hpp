#pragma once
// The log of an assistant round's tool calls, one row per step (steps waiting
// for confirmation are left out), and under it the confirmation or choice box
// the round waits for.

#include "ui/ai/chat/message_view.hpp"

#include <QFrame>
#include <vector>

class QVBoxLayout;

namespace zorvi::ui::ai {

class ConfirmBox;
class ChoiceBox;

class StepBlock : public QFrame {
    Q_OBJECT

public:
    explicit StepBlock(QWidget* parent);

    // Rebuilds the rows when the steps changed, the boxes only when what they ask
    // changed, so a half-made multiple choice survives a new step. Whether
    // anything was rebuilt.
    bool setSteps(const std::vector<Step>& steps, const MessageExtras& extras);

signals:
    void confirmAnswered(bool confirmed);
    void choiceAnswered(const std::string& answer);

private:
    QWidget* rows_;
    QVBoxLayout* rowsLayout_;
    std::vector<Step> steps_;
    std::optional<PendingConfirm> confirm_;
    std::optional<PendingChoice> choice_;
    ConfirmBox* confirmBox_ = nullptr;
    ChoiceBox* choiceBox_ = nullptr;
};

// Whether a message shows a step block at all.
bool hasStepBlock(const std::vector<Step>& steps, const MessageExtras& extras);

} // namespace zorvi::ui::ai
