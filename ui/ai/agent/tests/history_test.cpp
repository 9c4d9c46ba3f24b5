/*
 * Checks how a conversation becomes the message list for the model and how that list is cut to a
 * limit. historyMessages() turns chat messages into JSON, and boundHistory() then drops old turns
 * from the result.
 */
#include "ui/ai/agent/history.hpp"

#include <gtest/gtest.h>

namespace zorvi::ui::ai {
namespace {

TEST(History, MergesAnswersSkipsBlankOnesAndSendsImagesOnlyWithTheLastMessage) {
    ChatMessage first =
        userMessage("看图", {"data:image/png;base64,AAA", "data:image/png;base64,BBB"});
    ChatMessage round1 = assistantMessage("先加两个事件");
    round1.reasoning = "想一想";
    round1.steps.push_back(
        Step{"a", "add_child", "加子事件「泵」", StepStatus::Done, std::nullopt});
    // The blank message holds a space, a line break and an ideographic space. It is skipped, so
    // the answers around it become neighbours and are joined with one line break. The reasoning
    // and the steps of round1 do not appear in the output.
    const std::vector<ChatMessage> conversation{first, round1, assistantMessage(" \n\xE3\x80\x80"),
                                                assistantMessage("已完成"),
                                                userMessage("再算一下")};
    EXPECT_EQ(historyMessages(conversation), Json::parse(R"([{"role":"user","content":"看图"},
                              {"role":"assistant","content":"先加两个事件\n已完成"},
                              {"role":"user","content":"再算一下"}])"));

    // The same message while it is the last one carries its images as parts.
    EXPECT_EQ(historyMessages({first}), Json::parse(R"([{"role":"user","content":[
        {"type":"text","text":"看图"},
        {"type":"image_url","image_url":{"url":"data:image/png;base64,AAA"}},
        {"type":"image_url","image_url":{"url":"data:image/png;base64,BBB"}}]}])"));
}

TEST(History, ALongConversationLosesWholeTurnsOldestFirstButNeverTheNewest) {
    const std::string block(100, 'x');
    // Six messages become five, because a1 and b1 are merged into one answer.
    const Json messages = historyMessages(
        {userMessage("q1" + block), assistantMessage("a1" + block), assistantMessage("b1"),
         userMessage("q2" + block), assistantMessage("a2" + block), userMessage("q3" + block)});
    // The first two characters identify a message. The contents are plain strings here, as no
    // message has images.
    const auto firstContents = [](const Json& list) {
        std::vector<std::string> heads;
        for (const Json& m : list) heads.push_back(m["content"].get<std::string>().substr(0, 2));
        return heads;
    };
    EXPECT_EQ(firstContents(boundHistory(messages, 10'000)),
              (std::vector<std::string>{"q1", "a1", "q2", "a2", "q3"}));
    // The last three contents have 102 characters each, 306 together. Adding the merged answer's
    // 105 would pass 350, so q1 goes together with its answer.
    EXPECT_EQ(firstContents(boundHistory(messages, 350)),
              (std::vector<std::string>{"q2", "a2", "q3"}));
    // q3 alone is longer than the limit and is still kept.
    EXPECT_EQ(firstContents(boundHistory(messages, 10)), (std::vector<std::string>{"q3"}));
}

} // namespace
} // namespace zorvi::ui::ai
