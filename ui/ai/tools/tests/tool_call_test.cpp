/*
 * Checks how a model's tool call is read from raw text and how a call is named as a step for the
 * user. Parsing does not throw on bad text: it yields an empty object and sets argError, and later
 * code works on the parsed arguments.
 */
#include "tools_fixture.hpp"

#include <gtest/gtest.h>

namespace zorvi::ui::ai::testing {
namespace {

// Compared word for word, so any change to the parser's message has to be made here too.
constexpr const char* kNotJson =
    "本次调用的参数不是合法 JSON，无法解析（最常见原因：字符串值里有未转义的英文双引号 \"）。"
    "请【重发本次工具调用】，把文本里的英文双引号改成中文引号「」或转义为 \\\"，其余不变。";

struct Arguments {
    std::string text;
    std::string args; // as compact JSON text
    // True also for text that holds no usable arguments, such as "42"; false only when the text is
    // not valid JSON.
    bool parses;
};

class ParseToolCall : public ::testing::TestWithParam<Arguments> {};

TEST_P(ParseToolCall, ReadsTheArgumentText) {
    const ParsedToolCall parsed = parseToolCall("call_7", "rename", GetParam().text);
    EXPECT_EQ(parsed.id, "call_7");
    EXPECT_EQ(parsed.name, "rename");
    EXPECT_EQ(parsed.args.dump(), GetParam().args);
    if (GetParam().parses)
        EXPECT_FALSE(parsed.argError);
    else
        EXPECT_EQ(parsed.argError, kNotJson);
}

// Blank text, including a full-width space, counts as a call without arguments. Valid scalars
// become an empty object without an error, but an array is kept as it is. Trailing text after a
// complete object makes the whole call fail.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseToolCall,
    ::testing::Values(
        Arguments{"{}", "{}", true}, Arguments{"", "{}", true}, Arguments{" \n\t　", "{}", true},
        Arguments{"42", "{}", true}, Arguments{"null", "{}", true}, Arguments{"true", "{}", true},
        Arguments{R"("M1")", "{}", true}, Arguments{"[1]", "[1]", true},
        // Key order as the model wrote it.
        Arguments{R"( {"label":"泵","id":"X1"} )", R"({"label":"泵","id":"X1"})", true},
        Arguments{R"({"id":"X1","label":"说"好"})", "{}", false}, Arguments{"{", "{}", false},
        Arguments{"not json", "{}", false}, Arguments{R"({"id":"X1"} trailing)", "{}", false}));

struct Summary {
    std::string name;
    std::string arguments;
    std::string summary;
};

class StepSummary : public ::testing::TestWithParam<Summary> {};

TEST_P(StepSummary, NamesTheStep) {
    EXPECT_EQ(stepSummary(call(GetParam().name, GetParam().arguments)), GetParam().summary);
}

// Tools without a phrase of their own show their name and the id. An id of the wrong type, or
// arguments given as an array, read as empty and leave the trailing space.
INSTANTIATE_TEST_SUITE_P(
    Tools, StepSummary,
    ::testing::Values(
        Summary{"add_child", R"({"parent":"M1","label":"泵卡死"})", "加子事件「泵卡死」"},
        Summary{"add_child", "{}", "加子事件「」"},
        Summary{"add_condition", R"({"id":"M2"})", "给 M2 加条件事件"},
        Summary{"delete", R"({"id":"X3"})", "删除 X3"},
        Summary{"clear_tree", R"({"top_label":"寝室火灾"})", "清空并重建为「寝室火灾」"},
        Summary{"clear_tree", "{}", "清空并重建为「新树」"}, Summary{"compute", "{}", "计算与体检"},
        Summary{"ask_user", R"({"question":"用与门还是或门？"})", "请你抉择：用与门还是或门？"},
        Summary{"get_tree", "{}", "查看当前完整事故树"},
        Summary{"get_node", R"({"id":"M4"})", "查询节点 M4"},
        Summary{"set_prob", R"({"id":"X1","prob":0.1})", "set_prob X1"},
        Summary{"move", R"({"id":5})", "move "}, Summary{"rename", "[\"X1\"]", "rename "}));

} // namespace
} // namespace zorvi::ui::ai::testing
