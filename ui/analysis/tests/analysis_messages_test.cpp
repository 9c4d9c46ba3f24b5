/*
 * Checks the messages from the outside, through `analysisMessages` alone. Hand-written JSON covers
 * the wording, the fallbacks and the order of several errors, while the last test feeds in errors
 * serialized by the engine itself. Expected texts are spelled out in full, so a changed wording in
 * the message table has to be changed here as well.
 */
#include "ui/analysis/analysis_messages.hpp"
#include "zorvi/engine/json.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using zorvi::ui::analysisMessages;
using Json = nlohmann::ordered_json;

// Keeping the error as JSON text lets one table hold objects, a bare string and null, and lets a
// failing case print its own input.
struct KindCase {
    const char* error; // one error object as JSON text
    const char* message;
};

TEST(AnalysisMessages, MapsEachKindWithItsMembers) {
    const KindCase cases[] = {
        {R"({"kind":"empty_gate","id":"M3"})", "门 M3 无输入"},
        {R"({"kind":"cycle","at":"M7"})", "存在环：M7"},
        {R"({"kind":"vote_k_out_of_range","id":"V1"})", "表决门 V1 的 k 越界"},
        {R"({"kind":"inhibit_arity","id":"H2"})", "禁门 H2 必须恰好 2 个输入"},
        {R"({"kind":"unknown_ref","from":"M1","to":"X9"})", "M1 引用了不存在的 X9"},
        {R"({"kind":"duplicate_id","id":"X1"})", "重复编号：X1"},
        {R"({"kind":"top_not_gate"})", "顶事件必须是门"},
        {R"({"kind":"prob_out_of_range","id":"X4"})", "事件 X4 概率非法（须为 0~1）"},
        {R"({"kind":"too_deep","limit":2000})", "树嵌套过深（超过 2000 层）"},
        {R"({"kind":"too_many_cut_sets","count":100001})",
         "最小割集过多（100001 个），无法枚举，请拆分或简化模型"},
        // Numbers stay decimal integers at the edges of their ranges.
        {R"({"kind":"too_many_cut_sets","count":18446744073709551615})",
         "最小割集过多（18446744073709551615 个），无法枚举，请拆分或简化模型"},
        {R"({"kind":"too_deep","limit":2000.0})", "树嵌套过深（超过 2000 层）"},
        // Identifiers are inserted unchanged, whatever they contain.
        {R"({"kind":"empty_gate","id":"泵站 {id} M1__base"})", "门 泵站 {id} M1__base 无输入"},
        {R"({"kind":"unknown_ref","from":"","to":" X1 "})", " 引用了不存在的  X1 "},
        // Members beyond those of the kind are ignored, member order does not matter.
        {R"({"id":"M2","extra":1,"kind":"empty_gate"})", "门 M2 无输入"},
        // Anything that is not a known kind.
        {R"({"kind":"Empty_gate","id":"M1"})", "未知校验错误"},
        {R"({"kind":"something_new"})", "未知校验错误"},
        {R"({"kind":7})", "未知校验错误"},
        {R"({"id":"M1"})", "未知校验错误"},
        {R"("empty_gate")", "未知校验错误"},
        {R"(null)", "未知校验错误"},
    };
    // Each error is wrapped in an array of one, since a bare object would take the "not an array"
    // path and never reach the kind lookup.
    for (const auto& c : cases) {
        const Json failure = Json::array({Json::parse(c.error)});
        EXPECT_EQ(analysisMessages(failure), std::vector<std::string>{c.message}) << c.error;
    }
}

// Two identical errors must give two identical messages, so nothing may merge or sort them. An
// empty array gives no message at all, not the fallback sentence.
TEST(AnalysisMessages, KeepsTheOrderOfTheErrors) {
    const Json failure = Json::parse(R"([
        {"kind":"duplicate_id","id":"X1"},
        {"kind":"duplicate_id","id":"X1"},
        {"kind":"top_not_gate"},
        {"kind":"empty_gate","id":"M2"}
    ])");
    EXPECT_EQ(analysisMessages(failure),
              (std::vector<std::string>{"重复编号：X1", "重复编号：X1", "顶事件必须是门",
                                        "门 M2 无输入"}));
    EXPECT_TRUE(analysisMessages(Json::array()).empty());
}

// The object case matters most: it is a valid error with a known kind, but outside an array it
// must still give the general sentence. The empty string and null show that the type decides, not
// the content.
TEST(AnalysisMessages, AnyFailureThatIsNotAnArrayGivesOneMessage) {
    const Json failures[] = {
        "command analyze_tree: argument `tree`: missing", "", nullptr,
        Json::parse(R"({"kind":"top_not_gate"})"),        42,
    };
    for (const auto& failure : failures) {
        EXPECT_EQ(analysisMessages(failure), std::vector<std::string>{"计算失败（需在桌面端运行）"})
            << failure.dump();
    }
}

// The engine writes the errors; every kind it can write must find its message.
TEST(AnalysisMessages, UnderstandsEveryErrorTheEngineWrites) {
    namespace e = zorvi::engine::error;
    // These are the engine's own error types, so the kind and member names come from its
    // serializer and not from literals in this test. If the engine renamed a member, the message
    // would contain "undefined" and the comparison would fail; a renamed kind would give the
    // unknown-error sentence.
    const std::vector<zorvi::engine::ValidationError> errors{
        e::DuplicateId{"X1"},
        e::TopNotGate{},
        e::UnknownRef{"M1", "X9"},
        e::EmptyGate{"M2"},
        e::VoteKOutOfRange{"V1"},
        e::InhibitArity{"H1"},
        e::Cycle{"M3"},
        e::ProbOutOfRange{"X2"},
        e::TooDeep{2000},
        e::TooManyCutSets{123456},
    };
    // The whole list is compared at once, so each message must also stand at the position of its
    // error.
    EXPECT_EQ(analysisMessages(zorvi::engine::to_json(errors)),
              (std::vector<std::string>{
                  "重复编号：X1",
                  "顶事件必须是门",
                  "M1 引用了不存在的 X9",
                  "门 M2 无输入",
                  "表决门 V1 的 k 越界",
                  "禁门 H1 必须恰好 2 个输入",
                  "存在环：M3",
                  "事件 X2 概率非法（须为 0~1）",
                  "树嵌套过深（超过 2000 层）",
                  "最小割集过多（123456 个），无法枚举，请拆分或简化模型",
              }));
}

} // namespace
