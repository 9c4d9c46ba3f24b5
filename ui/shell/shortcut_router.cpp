#include "ui/shell/shortcut_router.hpp"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <algorithm>

namespace zorvi::ui {

ShortcutRouter::ShortcutRouter(ShellActions& actions, QWidget* window, ShellPlatform platform)
    : QObject(window)
    , actions_(actions)
    , window_(window)
    , platform_(platform) {
    qApp->installEventFilter(this);
}

KeyChord ShortcutRouter::chordOf(const QKeyEvent& event, ShellPlatform platform) {
    KeyChord chord;
    const int key = event.key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        chord.key = static_cast<char>('A' + (key - Qt::Key_A));
    else if (key >= Qt::Key_1 && key <= Qt::Key_9)
        chord.key = static_cast<char>('1' + (key - Qt::Key_1));
    else if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
        chord.key = '\t';
    const Qt::KeyboardModifiers mods = event.modifiers();
    // Qt reports ⌘ as Control and the Control key as Meta on macOS.
    const bool qtControl = mods.testFlag(Qt::ControlModifier);
    const bool qtMeta = mods.testFlag(Qt::MetaModifier);
    chord.command = platform == ShellPlatform::Mac ? qtControl : qtMeta;
    chord.control = platform == ShellPlatform::Mac ? qtMeta : qtControl;
    chord.shift = mods.testFlag(Qt::ShiftModifier) || key == Qt::Key_Backtab;
    chord.alt = mods.testFlag(Qt::AltModifier);
    return chord;
}

bool ShortcutRouter::eventFilter(QObject* watched, QEvent* event) {
    // Key presses travel up the parents while ignored; taking the event when it
    // first arrives runs the action once and keeps text fields from seeing it.
    const bool press = event->type() == QEvent::KeyPress;
    const bool overrideCheck = event->type() == QEvent::ShortcutOverride;
    if (!press && !overrideCheck) return QObject::eventFilter(watched, event);
    auto* target = qobject_cast<QWidget*>(watched);
    if (!target || target->window() != window_) return QObject::eventFilter(watched, event);
    const auto& key = static_cast<QKeyEvent&>(*event);
    const KeyChord chord = chordOf(key, platform_);
    if (chord.key == 0) return QObject::eventFilter(watched, event);
    const ShellView view{platform_, static_cast<int>(actions_.store().order().size())};
    const ShortcutAction action = shortcutFor(chord, view);
    if (action.kind == ShortcutAction::Kind::None) return QObject::eventFilter(watched, event);
    if (overrideCheck) {
        // Claim the key, so that no widget shortcut takes it before the press.
        event->accept();
        return true;
    }
    return run(action);
}

bool ShortcutRouter::run(const ShortcutAction& action) {
    using Kind = ShortcutAction::Kind;
    DocumentStore& store = actions_.store();
    const std::vector<std::string>& order = store.order();
    const auto activeAt = [&] {
        const auto it = std::find(order.begin(), order.end(), store.activeId());
        return static_cast<int>(it - order.begin());
    };
    const int count = static_cast<int>(order.size());
    switch (action.kind) {
    case Kind::None:
        return false;
    case Kind::Undo:
        store.undo();
        break;
    case Kind::Redo:
        store.redo();
        break;
    case Kind::Save:
        actions_.save();
        break;
    case Kind::Open:
        actions_.open();
        break;
    case Kind::NewTab:
        actions_.newTab();
        break;
    case Kind::CloseActiveTab:
        actions_.requestClose(store.activeId());
        break;
    case Kind::SwitchToTab:
        store.switchTab(order[static_cast<std::size_t>(action.tabIndex)]);
        break;
    case Kind::NextTab:
        store.switchTab(order[static_cast<std::size_t>((activeAt() + 1) % count)]);
        break;
    case Kind::PreviousTab:
        store.switchTab(order[static_cast<std::size_t>((activeAt() + count - 1) % count)]);
        break;
    case Kind::Export:
        actions_.showExport();
        break;
    }
    return true;
}

} // namespace zorvi::ui
