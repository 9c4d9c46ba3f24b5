/*
 * Supplies the interface wording as compile-time constants, plus two small builders for the
 * guide's texts that contain a variable part. The constants are views of string literals, which
 * live as long as the program, so they can be kept without copying; the builders return strings
 * the caller owns.
 */
#pragma once
// The texts of the AI settings dialog, the key guide and the model menu.

#include <string>
#include <string_view>

namespace zorvi::ui::ai::text {

inline constexpr std::string_view settingsTitle = "AI 设置";
inline constexpr std::string_view close = "关闭";
inline constexpr std::string_view providerCaption = "服务商";
inline constexpr std::string_view modelCaption = "模型";
inline constexpr std::string_view customModelPlaceholder = "填写模型名称，如 gpt-4o";
// Mentions a refresh control to the right, so the wording depends on the dialog's layout.
inline constexpr std::string_view noModels = "配置密钥后点右侧刷新获取模型";
inline constexpr std::string_view refreshModels = "刷新模型";
inline constexpr std::string_view refreshModelsTip = "刷新模型列表";
inline constexpr std::string_view keyCaption = "API Key";
inline constexpr std::string_view keyConfigured = "（已配置）";
inline constexpr std::string_view howToGetKey = "如何获取？";
inline constexpr std::string_view howToGetKeyTip = "不知道从哪拿 API Key？点这里";
inline constexpr std::string_view keyPlaceholderConfigured = "已配置，如需更换请重新输入";
inline constexpr std::string_view keyPlaceholder = "输入 API Key";
inline constexpr std::string_view showKey = "显示 Key";
inline constexpr std::string_view hideKey = "隐藏 Key";
// Tells the user where keys are kept, so it has to change together with the key storage.
inline constexpr std::string_view keyNote =
    "仅存本机系统钥匙串（macOS 钥匙串 / Windows 凭据管理器），绝不写入 .zorvi 项目文件或代码库。";
inline constexpr std::string_view baseUrlCaption = "接口地址";
inline constexpr std::string_view baseUrlPlaceholder = "https://…/v1";
inline constexpr std::string_view testConnection = "测试连接";
inline constexpr std::string_view testing = "测试中…";
inline constexpr std::string_view connectionOk = "连接正常";
inline constexpr std::string_view save = "保存";

// The brand is copied into a string first, because a literal and a string_view cannot be joined
// with +.
inline std::string guideTitle(std::string_view brand) {
    return "获取 " + std::string(brand) + " API Key";
}
// Both numbers are printed as given: guideStep(2, 5) yields "第 2 步 / 共 5 步". A caller with a
// zero-based index has to add one.
inline std::string guideStep(std::size_t n, std::size_t total) {
    return "第 " + std::to_string(n) + " 步 / 共 " + std::to_string(total) + " 步";
}
inline constexpr std::string_view guideBack = "上一步";
inline constexpr std::string_view guideNext = "下一步";
inline constexpr std::string_view guideDone = "完成";

// Points to the settings entry below it, so it relies on the order of the menu.
inline constexpr std::string_view menuNoProvider = "尚未配置服务商，点下方设置添加密钥。";
inline constexpr std::string_view menuMoreSettings = "更多设置（密钥 / 自定义）";

} // namespace zorvi::ui::ai::text
