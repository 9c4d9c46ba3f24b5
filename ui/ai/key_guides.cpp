/*
 * Holds the texts that lead a user to an API key, looked up by provider id. The table is built on
 * the first lookup and kept from then on. Every guide has four steps in the same order: open the
 * site, find the key page, create a key, copy it back. Only the first step carries a link.
 */
#include "ui/ai/key_guides.hpp"

#include <map>

namespace zorvi::ui::ai {
namespace {

// Used for both the shown text and the link, so the two cannot drift apart.
constexpr std::string_view openAiConsole = "platform.openai.com";

// The transparent comparator lets find take a string_view without building a std::string.
std::map<std::string, KeyGuide, std::less<>> makeGuides() {
    using enum GuideIcon;
    std::map<std::string, KeyGuide, std::less<>> guides;
    // The map key has to equal the provider's preset id exactly, or the lookup finds no guide.
    guides["deepseek"] = {
        "DeepSeek",
        {
            {Globe, "打开 DeepSeek 开放平台",
             "点下方按钮打开官网，用<b>手机号或邮箱注册 / 登录</b>一个账号。新用户通常有免费额度。",
             GuideLink{"打开 DeepSeek 官网", "https://platform.deepseek.com/api_keys"}},
            {Key, "进入 API keys 页面", "登录后，点左侧菜单里的<b>「API keys」</b>。", {}},
            {Plus,
             "创建一个新的 API Key",
             "点<b>「创建 API key」</b>，随便起个名字（比如 Zorvi），确认创建。",
             {}},
            {Copy,
             "复制，粘回 Zorvi",
             "复制生成的密钥（<b>只显示这一次</b>，记得马上复制），回到 Zorvi 粘进上面的 API Key "
             "输入框。",
             {}},
        }};
    guides["qwen"] = {
        "通义千问",
        {
            {Globe, "打开阿里云百炼平台",
             "点下方按钮打开百炼控制台，用<b>阿里云账号注册 / "
             "登录</b>（通义千问的密钥在这里获取）。",
             GuideLink{"打开阿里云百炼", "https://bailian.console.aliyun.com/?tab=model#/api-key"}},
            {Key,
             "进入 API-KEY 管理",
             "在百炼控制台里找到<b>「API-KEY」</b>入口（通常在右上角头像菜单或左侧栏）。",
             {}},
            {Plus, "创建一个新的 API Key", "点<b>「创建我的 API-KEY」</b>，按提示创建。", {}},
            {Copy,
             "复制，粘回 Zorvi",
             "复制生成的密钥，回到 Zorvi 粘进上面的 API Key 输入框。",
             {}},
        }};
    guides["openai"] = {
        "OpenAI",
        {
            {Globe, "打开 OpenAI 平台",
             "点下方按钮打开" + std::string(openAiConsole) +
                 "，<b>注册 / 登录</b>账号（可能需要科学上网）。",
             GuideLink{"打开 OpenAI 平台", "https://" + std::string(openAiConsole) + "/api-keys"}},
            {Key, "进入 API keys 页面", "打开左侧或顶部的<b>「API keys」</b>页面。", {}},
            {Plus, "创建新的 Secret Key", "点<b>「Create new secret key」</b>，起名后创建。", {}},
            {Copy,
             "复制，粘回 Zorvi",
             "复制生成的密钥（<b>只显示一次</b>），粘回 Zorvi。注意 OpenAI "
             "需先<b>绑定支付方式</b>才能调用。",
             {}},
        }};
    return guides;
}

} // namespace

const KeyGuide* keyGuide(std::string_view provider) {
    // A function-local static is initialised once, even with several threads calling, and is not
    // changed afterwards, so the returned pointers stay valid until the program exits.
    static const auto guides = makeGuides();
    const auto it = guides.find(provider);
    return it == guides.end() ? nullptr : &it->second;
}

} // namespace zorvi::ui::ai
