/*
 * Compares the built-in key guides with their expected texts, step by step, and checks that ids
 * without a guide give null. The wording is repeated here in full, so a change to a guide's text
 * has to be made in both places.
 */
#include "ui/ai/key_guides.hpp"

#include <gtest/gtest.h>

namespace zorvi::ui::ai {
namespace {

struct ExpectedStep {
    GuideIcon icon;
    const char* title;
    const char* desc;
    const char* linkLabel; // null: no link
};

// The number of steps is asserted before the loop, as indexing by the expected list would run past
// a shorter guide. A failed assertion leaves only this function, so the remaining guides are still
// compared.
void expectGuide(const char* provider, const char* brand, const std::vector<ExpectedStep>& steps) {
    SCOPED_TRACE(provider);
    const KeyGuide* guide = keyGuide(provider);
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->brand, brand);
    ASSERT_EQ(guide->steps.size(), steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const GuideStep& step = guide->steps[i];
        EXPECT_EQ(step.icon, steps[i].icon) << i;
        EXPECT_EQ(step.title, steps[i].title) << i;
        EXPECT_EQ(step.desc, steps[i].desc) << i;
        EXPECT_EQ(step.link.has_value(), steps[i].linkLabel != nullptr) << i;
        // The link is read only where there is one; a missing link has already failed in the
        // comparison above.
        if (step.link) {
            EXPECT_EQ(step.link->label, steps[i].linkLabel);
            EXPECT_TRUE(step.link->url.starts_with("https://")) << step.link->url;
        }
    }
}

TEST(KeyGuides, TextsOfTheThreeNamedServices) {
    using enum GuideIcon;
    // All three guides have the same four icons in the same order, and only the first step carries
    // a link.
    expectGuide(
        "deepseek", "DeepSeek",
        {{Globe, "打开 DeepSeek 开放平台",
          "点下方按钮打开官网，用<b>手机号或邮箱注册 / 登录</b>一个账号。新用户通常有免费额度。",
          "打开 DeepSeek 官网"},
         {Key, "进入 API keys 页面", "登录后，点左侧菜单里的<b>「API keys」</b>。", nullptr},
         {Plus, "创建一个新的 API Key",
          "点<b>「创建 API key」</b>，随便起个名字（比如 Zorvi），确认创建。", nullptr},
         {Copy, "复制，粘回 Zorvi",
          "复制生成的密钥（<b>只显示这一次</b>，记得马上复制），回到 Zorvi 粘进上面的 API Key "
          "输入框。",
          nullptr}});
    expectGuide(
        "qwen", "通义千问",
        {{Globe, "打开阿里云百炼平台",
          "点下方按钮打开百炼控制台，用<b>阿里云账号注册 / "
          "登录</b>（通义千问的密钥在这里获取）。",
          "打开阿里云百炼"},
         {Key, "进入 API-KEY 管理",
          "在百炼控制台里找到<b>「API-KEY」</b>入口（通常在右上角头像菜单或左侧栏）。", nullptr},
         {Plus, "创建一个新的 API Key", "点<b>「创建我的 API-KEY」</b>，按提示创建。", nullptr},
         {Copy, "复制，粘回 Zorvi", "复制生成的密钥，回到 Zorvi 粘进上面的 API Key 输入框。",
          nullptr}});
    expectGuide(
        "openai", "OpenAI",
        {{Globe, "打开 OpenAI 平台",
          "点下方按钮打开platform.openai.com，<b>注册 / 登录</b>账号（可能需要科学上网）。",
          "打开 OpenAI 平台"},
         {Key, "进入 API keys 页面", "打开左侧或顶部的<b>「API keys」</b>页面。", nullptr},
         {Plus, "创建新的 Secret Key", "点<b>「Create new secret key」</b>，起名后创建。", nullptr},
         {Copy, "复制，粘回 Zorvi",
          "复制生成的密钥（<b>只显示一次</b>），粘回 Zorvi。注意 OpenAI "
          "需先<b>绑定支付方式</b>才能调用。",
          nullptr}});
}

TEST(KeyGuides, OpenAiNamesTheHostOfItsLink) {
    const KeyGuide* guide = keyGuide("openai");
    ASSERT_NE(guide, nullptr);
    const std::string& url = guide->steps.front().link->url;
    const std::string host = url.substr(8, url.find('/', 8) - 8);
    // The words on both sides of the host are matched too, so a longer or shorter host name in the
    // text does not pass.
    EXPECT_NE(guide->steps.front().desc.find("打开" + host + "，"), std::string::npos) << url;
}

TEST(KeyGuides, NoneForTheCustomEntryOrAnUnknownProvider) {
    // custom is a valid provider and still has no guide, so callers must be ready for null here as
    // well.
    EXPECT_EQ(keyGuide("custom"), nullptr);
    EXPECT_EQ(keyGuide("mistral"), nullptr);
}

} // namespace
} // namespace zorvi::ui::ai
