#pragma once
// The tool bar over the canvas: open, save, undo, redo, the transfer-symbol
// toggle, arranging break blocks, compute and export.

#include "ui/shell/shell_actions.hpp"

#include <QWidget>

namespace zorvi::ui {

class IconButton;
class LabelButton;

class ToolBar : public QWidget {
    Q_OBJECT

public:
    ToolBar(ShellActions& actions, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    ShellActions& actions_;
    IconButton* undo_;
    IconButton* redo_;
    IconButton* transfer_;
    IconButton* arrange_;
    LabelButton* compute_;
};

// Whether the document has a break block on an intermediate event, which is
// when arranging blocks means something.
bool hasArrangeableBlocks(const Project& project);

} // namespace zorvi::ui
