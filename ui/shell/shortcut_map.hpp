#pragma once
// Which window-wide key runs which action, decided from the key, the modifiers
// and what the window shows. Plain values so every condition is testable.

namespace zorvi::ui {

enum class ShellPlatform { Mac, Other };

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

} // namespace zorvi::ui
