#pragma once
// Runs the window-wide keys (undo, save, tabs, ...) for one window, whichever
// of its widgets has the focus, text fields included, and each press once.

#include "ui/shell/shell_actions.hpp"
#include "ui/shell/shortcut_map.hpp"

#include <QObject>

class QKeyEvent;

namespace zorvi::ui {

class ShortcutRouter : public QObject {
    Q_OBJECT

public:
    // Watches the application's key presses that go to `window`.
    ShortcutRouter(ShellActions& actions, QWidget* window, ShellPlatform platform);

    // The chord of a key event on `platform`; key 0 for keys the shell never uses.
    static KeyChord chordOf(const QKeyEvent& event, ShellPlatform platform);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool run(const ShortcutAction& action);

    ShellActions& actions_;
    QWidget* window_;
    ShellPlatform platform_;
};

} // namespace zorvi::ui
