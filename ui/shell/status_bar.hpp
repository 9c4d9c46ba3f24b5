#pragma once
// The status line under the workspace: the assistant's state, the node counts,
// the display mode, the selection and the latest result.

#include "ui/shell/shell_actions.hpp"

#include <QLabel>
#include <QWidget>

namespace zorvi::ui {

class StatusDot;

class StatusBar : public QWidget {
    Q_OBJECT

public:
    StatusBar(ShellActions& actions, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();

    ShellActions& actions_;
    StatusDot* aiDot_;
    QLabel* aiText_;
    QLabel* aiProvider_;
    QLabel* nodeCount_;
    QLabel* nodeSplit_;
    QLabel* display_;
    QWidget* selectionGroup_;
    QWidget* selectionBar_;
    QLabel* selectionLabel_;
    QLabel* selectionId_;
    QLabel* selectionKind_;
    QWidget* probabilityGroup_;
    QWidget* probabilityBar_;
    QLabel* probability_;
    QWidget* cutSetGroup_;
    QLabel* cutSets_;
};

} // namespace zorvi::ui
