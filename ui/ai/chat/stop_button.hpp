#pragma once
// The round 停止 button shown while a reply streams: the brand gradient with
// a white square, breathing once every 1.7 s (scale 0.96, opacity 0.82 and a
// 4-px accent glow at mid-breath) for as long as it is shown.

#include "ui/style/breathe.hpp"

#include <QPushButton>
#include <QVariantAnimation>

namespace zorvi::ui::ai {

class StopButton : public QPushButton {
    Q_OBJECT

public:
    static constexpr int side = 30;
    static constexpr int glowRoom = 4; // around the circle, on every side

    explicit StopButton(QWidget* parent);

    bool breathing() const { return breath_.state() == QAbstractAnimation::Running; }
    BreathFrame currentBreath() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QVariantAnimation breath_;
};

} // namespace zorvi::ui::ai
