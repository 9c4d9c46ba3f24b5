#pragma once
// The box of an `ask_user` question: one button per option. A single choice
// answers on the first click; a multiple choice toggles options and answers
// with 确认, the chosen texts in their listed order joined by "、".

#include "ui/ai/agent/conversation_store.hpp"

#include <QFrame>
#include <vector>

class QPushButton;

namespace zorvi::ui::ai {

class ChoiceBox : public QFrame {
    Q_OBJECT

public:
    ChoiceBox(const PendingChoice& choice, QWidget* parent);

signals:
    void answered(const std::string& answer);

private:
    void toggle(std::size_t option);
    void confirm();

    PendingChoice choice_;
    std::vector<QPushButton*> options_;
    QPushButton* confirm_ = nullptr;
};

} // namespace zorvi::ui::ai
