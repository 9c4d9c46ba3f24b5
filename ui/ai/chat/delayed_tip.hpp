#pragma once
// A tool tip that shows 500 ms after the pointer enters its control, just
// below it (centred or aligned to its right edge), and goes when it leaves.

#include <QObject>
#include <QString>
#include <QTimer>

class QWidget;

namespace zorvi::ui::ai {

class DelayedTip : public QObject {
    Q_OBJECT

public:
    static constexpr int delayMs = 500;

    // Owned by `control`; the text is also its tool tip and accessible name.
    static void attach(QWidget* control, const QString& text, bool alignRight = false);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DelayedTip(QWidget* control, bool alignRight);
    void show();

    QWidget* control_;
    bool alignRight_;
    QTimer timer_;
};

} // namespace zorvi::ui::ai
