#pragma once
// The buttons of the tool bar: 32 × 30 icon buttons and the labelled compute
// and export buttons.

#include "ui/shell/hover_tip.hpp"
#include "ui/shell/icons.hpp"

#include <QAbstractButton>
#include <QVariantAnimation>

namespace zorvi::ui {

class IconButton : public QAbstractButton {
    Q_OBJECT

public:
    // `tip` is also the accessible name. A checkable button shows its pressed
    // state filled in the accent colour.
    IconButton(Icon icon, const QString& tip, TipAlign align, QWidget* parent);

    QSize sizeHint() const override { return {32, 30}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    Icon icon_;
};

// A button with an icon and a text, e.g. "计算"; `busy` makes it breathe.
class LabelButton : public QAbstractButton {
    Q_OBJECT

public:
    enum class Look { Primary, Ghost };
    LabelButton(Icon icon, const QString& text, const QString& tip, Look look, QWidget* parent);

    void setBusy(bool busy);
    bool busy() const { return busy_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Icon icon_;
    Look look_;
    bool busy_ = false;
    QVariantAnimation breath_;
};

} // namespace zorvi::ui
