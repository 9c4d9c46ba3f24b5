#pragma once
// The key guide's progress: one dot per step, the current one a 20-px pill in
// the accent colour.

#include <QWidget>

namespace zorvi::ui::ai {

class StepDots : public QWidget {
    Q_OBJECT

public:
    explicit StepDots(QWidget* parent);

    void setSteps(int count, int current);
    int current() const { return current_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int count_ = 0;
    int current_ = 0;
};

} // namespace zorvi::ui::ai
