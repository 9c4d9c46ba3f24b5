#pragma once
// The model select's refresh button: a refresh icon that turns, one full turn
// every 0.8 s, while the models load.

#include <QAbstractButton>
#include <QVariantAnimation>

namespace zorvi::ui::ai {

class RefreshButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit RefreshButton(QWidget* parent);

    void setSpinning(bool spinning);
    bool spinning() const { return spin_.state() == QAbstractAnimation::Running; }
    QSize sizeHint() const override { return {28, 28}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVariantAnimation spin_;
};

} // namespace zorvi::ui::ai
