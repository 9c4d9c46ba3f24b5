#include "ui/shell/shortcut_map.hpp"

namespace zorvi::ui {
namespace {

using Kind = ShortcutAction::Kind;

// Ctrl alone: the root view's keys on systems without a native menu.
bool plainControl(const KeyChord& chord) {
    return chord.control && !chord.command && !chord.alt && !chord.shift;
}

bool nativeMenuKey(const KeyChord& chord, const ShellView& view) {
    if (view.platform != ShellPlatform::Mac || !chord.command || chord.shift || chord.alt)
        return false;
    return chord.key == 'N' || chord.key == 'O' || chord.key == 'S' || chord.key == 'E';
}

ShortcutAction workspaceKey(const KeyChord& chord, int tabCount) {
    const bool primary = chord.command || chord.control;
    if (chord.key == '\t')
        return chord.control ? ShortcutAction{chord.shift ? Kind::PreviousTab : Kind::NextTab}
                             : ShortcutAction{};
    if (!primary) return {};
    switch (chord.key) {
    case 'Z':
        return {chord.shift ? Kind::Redo : Kind::Undo};
    case 'S':
        return {Kind::Save};
    case 'O':
        return {Kind::Open};
    case 'T':
        return {Kind::NewTab};
    case 'W':
        return {Kind::CloseActiveTab};
    default:
        break;
    }
    if (chord.key >= '1' && chord.key <= '9') {
        const int index = chord.key - '1';
        if (index < tabCount) return {Kind::SwitchToTab, index};
    }
    return {};
}

} // namespace

ShortcutAction shortcutFor(const KeyChord& chord, const ShellView& view) {
    if (nativeMenuKey(chord, view)) return {};
    if (view.tabCount > 0) {
        const ShortcutAction action = workspaceKey(chord, view.tabCount);
        if (action.kind != Kind::None) return action;
    }
    if (view.platform == ShellPlatform::Mac || !plainControl(chord)) return {};
    switch (chord.key) {
    case 'N':
        return {Kind::NewTab};
    case 'E':
        return {Kind::Export};
    case 'S':
        return {Kind::Save};
    case 'O':
        return {Kind::Open};
    default:
        return {};
    }
}

std::string shortcutText(char key, bool shift, ShellPlatform platform) {
    if (platform == ShellPlatform::Mac) return std::string(shift ? "⇧⌘" : "⌘") + key;
    return std::string(shift ? "Ctrl+Shift+" : "Ctrl+") + key;
}

} // namespace zorvi::ui
