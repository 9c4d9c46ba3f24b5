#pragma once
// The card that asks whether to save a dirty document before its tab or the
// window closes, over a translucent backdrop; a click on the backdrop cancels.

#include "ui/shell/shell_actions.hpp"

#include <QWidget>
#include <string>

class QLabel;

namespace zorvi::ui {

class CloseConfirmation : public QWidget {
    Q_OBJECT

public:
    // Covers `parent`, hidden until ask().
    CloseConfirmation(ShellActions& actions, QWidget* parent);

    void ask(const std::string& docId, const QString& title);
    const std::string& docId() const { return docId_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void answer(void (ShellActions::*action)(const std::string&));
    void cancel();
    void dismiss();

    ShellActions& actions_;
    std::string docId_;
    QWidget* card_;
    QLabel* title_;
};

} // namespace zorvi::ui
