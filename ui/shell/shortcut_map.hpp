#pragma once
// Which window-wide key runs which action, decided from the key, the modifiers
// and what the window shows. Plain values so every condition is testable.

#include <string>

namespace zorvi::ui {

enum class ShellPlatform { Mac, Other };

inline constexpr ShellPlatform currentPlatform() {
#ifdef __APPLE__
    return ShellPlatform::Mac;
#else
    return ShellPlatform::Other;
#endif
}

// A key press. `key` is an upper-case letter, a digit or '\t'; `command` is the
// ⌘ key on macOS (the Windows / Super key elsewhere), `control` the Ctrl key.
struct KeyChord {
    char key = 0;
    bool command = false;
    bool control = false;
    bool shift = false;
    bool alt = false;
};

struct ShortcutAction {
    enum class Kind {
        None,
        Undo,
        Redo,
        Save,
        Open,
        NewTab,
        CloseActiveTab,
        SwitchToTab, // `tabIndex`, 0-based
        NextTab,
        PreviousTab,
        Export,
    };
    Kind kind = Kind::None;
    int tabIndex = 0;

    friend bool operator==(const ShortcutAction&, const ShortcutAction&) = default;
};

struct ShellView {
    ShellPlatform platform = ShellPlatform::Other;
    int tabCount = 0; // the workspace shows while a document is open
};

// None for a key the shell leaves alone (a digit without its tab included).
// On macOS, ⌘N, ⌘O, ⌘S and ⌘E belong to the native menu, which runs them once.
ShortcutAction shortcutFor(const KeyChord& chord, const ShellView& view);

// How a ⌘/Ctrl shortcut is written for people: "⌘S" and "⇧⌘Z" on macOS,
// "Ctrl+S" and "Ctrl+Shift+Z" where Ctrl stands in for ⌘.
std::string shortcutText(char key, bool shift, ShellPlatform platform);

} // namespace zorvi::ui
