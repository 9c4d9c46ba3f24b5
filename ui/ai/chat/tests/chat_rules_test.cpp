// The composer's rules and the tool-name replacement, as tables.
#include "tests/support/editing_fixtures.hpp"
#include "ui/ai/chat/composer_rules.hpp"
#include "ui/ai/chat/tool_labels.hpp"

#include <gtest/gtest.h>

namespace zorvi::ui::ai {
namespace {

// An edge is required on both sides of a name, so "moved" and "compute2" stay. Blanks before an
// argument list go with it, but an unclosed parenthesis stays in the text.
TEST(ToolLabels, ReplaceWholeWordNamesWithTheirArgumentsAndKeepOtherWords) {
    const std::pair<std::string, std::string> cases[] = {
        {"先用add_child(parent=M1)补充", "先用添加子事件补充"},
        {"调用 set_prob  (id=X1, p=0.1) 即可", "调用 设置概率 即可"},
        {"get_tree 和 get_node(id=M2)", "get_tree 和 查询节点"},
        {"remove moved removed", "remove moved removed"},
        {"move it, then delete", "移动 it, then 删除"},
        {"my_compute compute2 compute", "my_compute compute2 计算"},
        {"rename (unclosed", "重命名 (unclosed"},
        {"ask_user", "询问"},
        {"link_existing、clear_tree、add_condition、set_gate",
         "共享、清空重建、添加条件事件、设置门类型"},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(replaceToolNames(text), shown) << text;
}

// The caret is put at the end of each text. A newline counts as a blank, while a letter or a
// second "@" before the sign keeps the query closed.
TEST(MentionQuery, OpensOnlyAfterABlankOrAtTheStart) {
    struct Case {
        std::u16string text;
        std::optional<std::u16string> query;
    };
    const Case cases[] = {
        {u"@", u""},
        {u"看看 @m", u"m"},
        {u"@M1", u"M1"},
        {u"a@m", std::nullopt},
        {u"@m ", std::nullopt},
        {u"@@m", std::nullopt},
        {u"x\n@顶", u"顶"},
        {u"plain", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto query = mentionQueryAt(c.text, c.text.size());
        // ASSERT leaves the test on a mismatch, so the expected value is not dereferenced when it
        // is empty.
        ASSERT_EQ(query.has_value(), c.query.has_value());
        if (query) {
            EXPECT_EQ(query->text, *c.query);
            // The range starts on the "@" itself and ends at the caret, so cutting it removes the
            // sign along with the query.
            EXPECT_EQ(query->end, c.text.size());
            EXPECT_EQ(c.text[query->start], u'@');
        }
    }
}

TEST(MentionCandidates, MatchIdOrLabelIgnoringCaseInMapOrderAtMostEight) {
    const Project project =
        ui::testing::doc({"T or M1 X3 X4 X5 X6 X7 X8 X9", "M1 and X1 X2", "X1 [电机Motor]",
                          "X2 [阀门]", "X3 [泵mOTOR]", "X4", "X5", "X6", "X7", "X8", "X9"});
    std::vector<Mention> found = mentionCandidates(project.nodes, "mo");
    EXPECT_EQ(found, (std::vector<Mention>{{"X1", "电机Motor"}, {"X3", "泵mOTOR"}}));
    std::vector<std::string> ids;
    for (const Mention& m : mentionCandidates(project.nodes, "m")) ids.push_back(m.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"M1", "X1", "X3"}));
    // The project has eleven nodes, T, M1 and X1 to X9, and an empty query matches them all, so
    // the cap decides the size.
    EXPECT_EQ(mentionCandidates(project.nodes, "").size(), maxMentionCandidates);
    EXPECT_TRUE(mentionCandidates(project.nodes, "zzz").empty());
}

TEST(MentionPick, CutsTheQueryAndCollapsesBlankRuns) {
    const std::u16string text = u"看看  @m 和\t\t它";
    // Offsets 4 to 6 cover "@m". Cutting them leaves three spaces in a row, which become one, as
    // do the two tabs.
    const MentionQuery query{4, 6, u"m"};
    EXPECT_EQ(withoutMentionQuery(text, query), u"看看 和 它");
}

TEST(MessageText, TrimsAndAddsTheMentionSuffix) {
    const std::vector<Mention> two{{"M1", "电源失效"}, {"X2", "开关"}};
    EXPECT_EQ(messageText("  分析一下 ", two), "分析一下 （涉及节点：M1「电源失效」、X2「开关」）");
    // With blank text the suffix stands alone, without the space that otherwise separates it from
    // the text.
    EXPECT_EQ(messageText("   ", two), "（涉及节点：M1「电源失效」、X2「开关」）");
    EXPECT_EQ(messageText(" hi\n", {}), "hi");
    EXPECT_EQ(messageText("", {}), "");
}

TEST(ImagesToAttach, TakeImagesWithinTheLimitUpToTheFreePlaces) {
    std::vector<ImageFile> six(6, {"image/png", 1000});
    six[1] = {"image/jpeg", 6'000'000};
    six[3] = {"application/pdf", 10};
    // The JPEG is refused for its size and the PDF for its type. Refused files use up no place:
    // with three images already attached, two places are left and go to 0 and 2.
    EXPECT_EQ(imagesToAttach(six, 0), (std::vector<std::size_t>{0, 2, 4, 5}));
    EXPECT_EQ(imagesToAttach(six, 3), (std::vector<std::size_t>{0, 2}));
    EXPECT_TRUE(imagesToAttach(six, 5).empty());
    // A file of exactly the maximum size is still accepted.
    EXPECT_EQ(imagesToAttach({{"image/gif", maxImageBytes}}, 0).size(), 1u);
}

} // namespace
} // namespace zorvi::ui::ai
