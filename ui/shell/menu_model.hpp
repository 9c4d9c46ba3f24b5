#pragma once
// The menus as data: the in-window menu bar of systems without a native menu,
// and the mapping from native menu items to the actions the shell runs.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvi::ui {

// Action strings the shell dispatches (the native menu's payloads).
namespace menu_action {
inline constexpr std::string_view newProject = "new";
inline constexpr std::string_view open = "open";
inline constexpr std::string_view save = "save";
inline constexpr std::string_view exportDialog = "export";
inline constexpr std::string_view about = "about";
inline constexpr std::string_view checkUpdate = "check-update";
inline constexpr std::string_view helpUsage = "help:usage";
inline constexpr std::string_view helpPrivacy = "help:privacy";
inline constexpr std::string_view helpTerms = "help:terms";
} // namespace menu_action

// Clipboard commands of the 编辑 menu act on the focused text field instead.
enum class EditCommand { Cut, Copy, Paste, SelectAll };

struct MenuEntry {
    bool separator = false;
    std::string label;
    std::string shortcutText; // a label only; the keys are handled elsewhere
    std::string action;       // a menu_action string, empty for an edit command
    std::optional<EditCommand> edit;
};

struct WindowMenu {
    std::string title;
    std::vector<MenuEntry> entries;
};

// 文件, 编辑, 帮助 of the in-window menu bar.
const std::vector<WindowMenu>& windowMenus();

// The payload a native menu item sends, by item identifier ("help-usage" sends
// "help:usage"); none for the platform's predefined items.
std::optional<std::string> menuActionPayload(std::string_view itemId);

} // namespace zorvi::ui
