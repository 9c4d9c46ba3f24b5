/*
 * Runs small fault trees through the real engine and checks the tool answers built from the
 * outcome. A tree goes from text lines to a Project, then to the engine's input. The success side
 * of the outcome goes to analysisToolResult; the error side is first turned into messages, then
 * passed to analysisFailureResult.
 */
#include "tools_fixture.hpp"
#include "ui/ai/tools/analysis_tool.hpp"
#include "ui/analysis/analysis_messages.hpp"
#include "ui/analysis/engine_tree.hpp"
#include "zorvi/engine/json.hpp"

#include <gtest/gtest.h>
#include <variant>

namespace zorvi::ui::ai::testing {
namespace {

// The outcome is a variant. Callers take the side they expect with std::get, which throws and
// fails the test if the engine took the other path.
engine::AnalyzeOutcome analyzeDocument(const Project& project) {
    return engine::analyze(toEngineTree(project));
}

// Rounding can carry into the exponent: 9.999e-5 would be 10.00e-5 at two decimals, so it must
// become 1.00e-4.
TEST(ExponentText, TwoDecimalsAndAnExponentWithoutLeadingZeros) {
    const std::vector<std::pair<double, std::string>> cases{
        {1.23e-4, "1.23e-4"},  {0.000123456, "1.23e-4"},
        {9.999e-5, "1.00e-4"}, {0.5, "5.00e-1"},
        {1, "1.00e+0"},        {0, "0.00e+0"},
        {2.0e-10, "2.00e-10"}, {3.456e-123, "3.46e-123"},
        {0.0125, "1.25e-2"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(exponentText(value), text) << value;
}

TEST(AnalysisToolResult, SummarisesProbabilityAndSetCounts) {
    // 0.01 * 0.02 gives 2.00e-4. An AND of two events has one cut set, {X1, X2}, and two path
    // sets, {X1} and {X2}.
    const auto outcome = analyzeDocument(doc({"T and X1 X2", "X1 0.01", "X2 0.02"}));
    const auto& result = std::get<engine::AnalyzeResult>(outcome);
    const ToolResult tool = analysisToolResult(result);
    EXPECT_TRUE(tool.ok);
    EXPECT_EQ(tool.summary, "顶事件概率 ≈ 2.00e-4；最小割集 1 组、最小径集 2 组");
    ASSERT_TRUE(tool.data);
    EXPECT_EQ(tool.data->dump(), engine::to_json(result).dump());
    EXPECT_FALSE(tool.error);
}

TEST(AnalysisToolResult, NamesTheEventsWithoutProbability) {
    // The cut sets are {X1} and {X2, D1}, the path sets {X1, X2} and {X1, D1}. With two
    // probabilities unset, the summary names those events and gives no figure for the top event.
    const auto outcome = analyzeDocument(doc({"T or X1 M1", "M1 and X2 D1", "X1 0.1", "X2", "D1"}));
    const ToolResult tool = analysisToolResult(std::get<engine::AnalyzeResult>(outcome));
    EXPECT_EQ(tool.summary, "最小割集 2 组、最小径集 2 组；以下底事件缺概率：X2、D1");
}

TEST(AnalysisFailureResult, PrefixesTheResultsViewMessages) {
    const auto outcome = analyzeDocument(doc({"T or M1 X1 M2", "M1 and", "M2 or", "X1 0.1"}));
    const auto& errors = std::get<std::vector<engine::ValidationError>>(outcome);
    const std::vector<std::string> messages = analysisMessages(engine::to_json(errors));
    ASSERT_EQ(messages, (std::vector<std::string>{"门 M1 无输入", "门 M2 无输入"}));
    const ToolResult tool = analysisFailureResult(messages);
    EXPECT_FALSE(tool.ok);
    EXPECT_EQ(tool.summary, "计算未通过：门 M1 无输入；门 M2 无输入");
    EXPECT_EQ(tool.error, "门 M1 无输入；门 M2 无输入");
    EXPECT_EQ(tool.errors, messages);
    EXPECT_EQ(toModelJson(tool).dump(),
              R"({"ok":false,"summary":"计算未通过：门 M1 无输入；门 M2 无输入",)"
              R"("error":"门 M1 无输入；门 M2 无输入","errors":["门 M1 无输入","门 M2 无输入"]})");
}

} // namespace
} // namespace zorvi::ui::ai::testing
