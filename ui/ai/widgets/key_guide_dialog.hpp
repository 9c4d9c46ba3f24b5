#pragma once
// The step-by-step guide to getting a provider's API key, above the settings
// dialog: one step at a time, a link button on the step that has one (opened
// through the host), back and next buttons with one dot per step. Escape
// closes it, the Right and Left arrows step.

#include "host/command_table.hpp"
#include "ui/ai/key_guides.hpp"
#include "ui/ai/widgets/overlay_card.hpp"

class QLabel;
class QPushButton;

namespace zorvi::ui::ai {

class StepDots;

class KeyGuideDialog : public OverlayCard {
    Q_OBJECT

public:
    // Deletes itself when closed.
    KeyGuideDialog(const KeyGuide& guide, const host::CommandTable& commands, QWidget* parent);

    std::size_t step() const { return step_; }
    void goTo(std::size_t step);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void openLink();
    void render();

    const KeyGuide& guide_;
    const host::CommandTable& commands_;
    std::size_t step_ = 0;
    QLabel* counter_;
    QLabel* stepIcon_;
    QLabel* title_;
    QLabel* desc_;
    QPushButton* link_;
    QPushButton* back_;
    StepDots* dots_;
    QPushButton* next_;
    QPushButton* done_;
};

} // namespace zorvi::ui::ai
