/*
 * Keeps the update interface's wording as UTF-8 constants, which the store and the widgets read
 * and, where they need a QString, convert with fromUtf8.
 */
#pragma once
// Every text the update check shows, in one place.

namespace zorvi::ui::update::texts {

// The placeholder takes the bare version and the "v" is part of the text, so "0.1.3" gives
// "v0.1.3".
inline constexpr const char* upToDate = "已是最新版本 v%1";
inline constexpr const char* checkFailed = "检查更新失败，请稍后重试";
// The trailing space separates the lead from the version that the banner appends.
inline constexpr const char* bannerLead = "发现新版本 ";
inline constexpr const char* bannerView = "· 查看 →";
inline constexpr const char* bannerViewTip = "查看更新详情";
inline constexpr const char* bannerClose = "✕";
inline constexpr const char* bannerCloseTip = "忽略";
inline constexpr const char* dialogTitle = "软件更新";
inline constexpr const char* headline = "新版本的 Zorvi 已发布";
inline constexpr const char* notesCaption = "更新说明";
inline constexpr const char* downloading = "正在下载…";
// Only "%1" is replaced; the last percent sign stays as the unit, so 50 ends in "50%".
inline constexpr const char* downloadingPct = "正在下载… %1%";
inline constexpr const char* done = "✓ 已下载到系统「下载」文件夹，点「打开安装包」继续安装。";
// The error text follows directly, so the prefix brings its own colon.
inline constexpr const char* failedPrefix = "✗ 下载失败：";
inline constexpr const char* unknownError = "未知错误";
inline constexpr const char* skip = "跳过此版本";
inline constexpr const char* later = "稍后提示";
inline constexpr const char* download = "下载";
inline constexpr const char* background = "后台下载";
inline constexpr const char* busy = "下载中…";
inline constexpr const char* close = "关闭";
inline constexpr const char* openInstaller = "打开安装包";
inline constexpr const char* browser = "用浏览器下载";
inline constexpr const char* laterShort = "稍后";
inline constexpr const char* retry = "重试";

} // namespace zorvi::ui::update::texts
