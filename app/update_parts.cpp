/*
 * Adds the update widgets to a set of workspace parts and supplies fixed update answers for
 * pictures. The parts hold functions, not widgets: a widget comes into being when its function is
 * called with a parent. The widgets and the check function all refer to the one store passed in.
 */
#include "app/update_parts.hpp"

#include "ui/update/widgets/update_banner.hpp"
#include "ui/update/widgets/update_dialog.hpp"
#include "ui/update/widgets/update_notice.hpp"

namespace zorvi::app {

ui::WorkspaceParts withUpdates(ui::WorkspaceParts parts, ui::update::UpdateStore& updates) {
    parts.banner = [&updates](ui::DocumentStore&, ui::ViewStore&, QWidget* parent) {
        return new ui::update::UpdateBanner(updates, parent);
    };
    // Appended, so overlays already in `parts` keep their place ahead of these, whereas a banner
    // already set is replaced.
    parts.overlays.push_back([&updates](ui::DocumentStore&, ui::ViewStore&, QWidget* parent) {
        return new ui::update::UpdateNotice(updates, parent);
    });
    parts.overlays.push_back([&updates](ui::DocumentStore&, ui::ViewStore&, QWidget* parent) {
        return new ui::update::UpdateDialog(updates, parent);
    });
    parts.checkForUpdates = [&updates](bool manual) { updates.check(manual); };
    return parts;
}

host::CommandTable pictureUpdateCommands(bool newer) {
    host::CommandTable commands;
    // `newer` is copied because the handler outlives this call. When it is false the check fails,
    // which is not the same answer as a successful check without an update.
    commands.add("check_update", [newer](const host::Arguments&) {
        if (!newer) return host::ready(host::CommandResult::failure("联网失败：offline"));
        return host::ready(host::CommandResult::success(
            {{"current", ZORVI_VERSION},
             {"latest", "0.2.0"},
             {"has_update", true},
             {"notes",
              "· 新增 AI 助手的多文档并行对话\n· 导出 XLSX 时保留完整精度\n· 修复若干已知问题"},
             {"url", "https://updates.zorvi.cn/binary/zorvi-0.2.0.dmg"}}));
    });
    commands.add_sync("update_get_skipped",
                      [](const host::Arguments&) { return host::CommandResult::success(nullptr); });
    return commands;
}

} // namespace zorvi::app
