#pragma once
// The editor's frame while a document is open: tab bar, tool bar, the row of
// assistant column, canvas and inspector, the results panel and the status bar.

#include "ui/shell/shell_actions.hpp"

#include <QWidget>
#include <string>

class QHBoxLayout;

namespace zorvi::ui {

class TabBar;

class Workspace : public QWidget {
    Q_OBJECT

public:
    Workspace(ShellActions& actions, const WorkspaceParts& parts, int tabBarPadding,
              QWidget* parent);

    TabBar* tabBar() const { return tabBar_; }
    // The canvas of the active document; null while none is open.
    QWidget* canvas() const { return canvas_; }

private:
    // A new canvas whenever another document becomes active.
    void followActiveDocument();

    ShellActions& actions_;
    PartFactory canvasFactory_;
    TabBar* tabBar_;
    QHBoxLayout* row_;
    QWidget* canvas_ = nullptr;
    std::string canvasDocId_;
};

} // namespace zorvi::ui
