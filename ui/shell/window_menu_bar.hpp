#pragma once
// The menu bar drawn inside the frameless window where there is no native
// menu bar: the product mark, 文件 / 编辑 / 帮助, and the window's minimise,
// maximise and close buttons. Its empty parts move the window; a double click
// there maximises or restores it.

#include "ui/shell/shell_actions.hpp"

#include <QMenuBar>

namespace zorvi::ui {

class WindowMenuBar : public QMenuBar {
    Q_OBJECT

public:
    WindowMenuBar(ShellActions& actions, QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool onEmptyPart(QPoint pos) const;
};

} // namespace zorvi::ui
