#pragma once
// A step's 12-px status icon; a running step's arc turns once every 0.8 s.

#include "ui/ai/agent/chat_message.hpp"

#include <QVariantAnimation>
#include <QWidget>

namespace zorvi::ui::ai {

class StepIcon : public QWidget {
    Q_OBJECT

public:
    static constexpr int turnMs = 800;

    StepIcon(StepStatus status, QWidget* parent);

    StepStatus status() const { return status_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    StepStatus status_;
    QVariantAnimation* spin_ = nullptr;
};

} // namespace zorvi::ui::ai
