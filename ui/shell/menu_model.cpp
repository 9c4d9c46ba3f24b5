/*
 * Holds the in-window menus as a fixed table and translates native item identifiers into the
 * action strings the shell dispatches. Both use the same menu_action constants, so an entry does
 * the same thing whichever menu it is chosen from.
 */
#include "ui/shell/menu_model.hpp"

#include <array>
#include <utility>

namespace zorvi::ui {
namespace {

MenuEntry item(std::string label, std::string shortcut, std::string_view action) {
    return {false, std::move(label), std::move(shortcut), std::string(action), std::nullopt};
}

// The counterpart of item(): the action stays empty and the command is set, so an entry carries
// one or the other, and a separator neither.
MenuEntry edit(std::string label, std::string shortcut, EditCommand command) {
    return {false, std::move(label), std::move(shortcut), "", command};
}

MenuEntry separator() {
    return {true, "", "", "", std::nullopt};
}

} // namespace

const std::vector<WindowMenu>& windowMenus() {
    namespace a = menu_action;
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<WindowMenu> menus{
        {"文件",
         {item("新建项目", "Ctrl+N", a::newProject), item("打开…", "Ctrl+O", a::open),
          item("保存", "Ctrl+S", a::save), separator(), item("导出…", "Ctrl+E", a::exportDialog)}},
        {"编辑",
         {edit("剪切", "Ctrl+X", EditCommand::Cut), edit("复制", "Ctrl+C", EditCommand::Copy),
          edit("粘贴", "Ctrl+V", EditCommand::Paste), separator(),
          edit("全选", "Ctrl+A", EditCommand::SelectAll)}},
        {"帮助",
         {item("使用帮助", "", a::helpUsage), separator(), item("关于 Zorvi", "", a::about),
          item("检查更新…", "", a::checkUpdate), separator(), item("隐私政策", "", a::helpPrivacy),
          item("用户服务协议", "", a::helpTerms)}},
    };
    return menus;
}

std::optional<std::string> menuActionPayload(std::string_view itemId) {
    namespace a = menu_action;
    // The size must match the rows: a tenth row needs a larger number, and a number too large
    // would add empty pairs that match an empty identifier. Only the help rows differ from their
    // payload, with a hyphen in place of the colon.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 9> kPayloads{{
        {"new", a::newProject},
        {"open", a::open},
        {"save", a::save},
        {"export", a::exportDialog},
        {"about", a::about},
        {"check-update", a::checkUpdate},
        {"help-usage", a::helpUsage},
        {"help-privacy", a::helpPrivacy},
        {"help-terms", a::helpTerms},
    }};
    for (const auto& [id, payload] : kPayloads)
        if (id == itemId) return std::string(payload);
    return std::nullopt;
}

} // namespace zorvi::ui
