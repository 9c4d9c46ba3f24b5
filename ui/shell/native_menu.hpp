#pragma once
// The macOS application menu: Zorvi, 文件, 编辑, 窗口, 帮助. The program's own
// items send their payload to the shell's dispatch; the others are the
// platform's standard items.

#include "ui/shell/shell_actions.hpp"

#include <QMenuBar>

namespace zorvi::ui {

// A menu bar without a parent, which macOS shows as the application menu.
// `window` is what 最小化, 缩放 and 进入全屏 act on.
QMenuBar* buildNativeMenuBar(ShellActions& actions, QWidget* window);

} // namespace zorvi::ui
