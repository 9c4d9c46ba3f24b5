#pragma once
// The shell's tool tips: shown 500 ms after the pointer enters a control, 6 px
// below it (centred, or aligned to its left or right edge), gone when it leaves.
// They never take a click.

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QTimer>

namespace zorvi::ui {

enum class TipAlign { Center, Left, Right };

class HoverTip : public QObject {
    Q_OBJECT

public:
    static constexpr int delayMs = 500;

    // Owned by `control`; the tip's text is also the control's accessible name.
    static HoverTip* attach(QWidget* control, const QString& text,
                            TipAlign align = TipAlign::Center);
    // The tip of `control`, or null.
    static HoverTip* of(const QWidget* control);

    void setText(const QString& text);
    QString text() const { return text_; }
    // The shown tip, or null while hidden.
    QLabel* bubble() const { return bubble_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    HoverTip(QWidget* control, const QString& text, TipAlign align);
    void show();
    void hide();

    QWidget* control_;
    QString text_;
    TipAlign align_;
    QTimer timer_;
    QPointer<QLabel> bubble_;
};

} // namespace zorvi::ui
