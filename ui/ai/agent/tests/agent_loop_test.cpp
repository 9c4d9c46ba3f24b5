// The loop over a scripted model and scripted tools: every callback answers at
// once, so a whole request runs inside runAgentLoop.
#include "ui/ai/agent/agent_loop.hpp"
#include "ui/ai/tools/tool_call.hpp"
#include "ui/ai/trace/assistant_trace.hpp"

#include <functional>
#include <gtest/gtest.h>

namespace zorvi::ui::ai {
namespace {

// Compared with the loop's injected message for equality, so any change to the wording or
// punctuation there has to be made here too.
const std::string kReminder =
    "<system-reminder>"
    "提醒（非新指令，遵循既有规则即可）：改动只通过调用工具生效，别只用文字叙述计划；"
    "不确定当前树的结构/编号就调 get_tree 或 get_node 核实，别凭记忆；要用户在多个方案间抉择就调 "
    "ask_user 给可点选项；若确已全部完成，简短收尾即可。</system-reminder>";

// Builds calls through the real parser rather than by filling in the fields, so a script can also
// hand the loop arguments that fail to parse.
ParsedToolCall call(std::string id, std::string name, std::string_view arguments) {
    return parseToolCall(std::move(id), std::move(name), arguments);
}

// A model that answers round by round from `script` (then text only), and
// tools that answer from `tools` (else ok with a summary naming the call).
struct ScriptedRun {
    // Left empty, the model answers its first round with text and no calls, which ends the
    // request. Rounds count from 0.
    std::function<ModelAnswer(int round)> script;
    std::function<ToolResult(const ParsedToolCall&)> tools;
    std::function<bool(const ParsedToolCall&)> confirmAnswer = [](const ParsedToolCall&) {
        return true;
    };
    int maxRounds = 20;

    // Holds a copy per model call, so its size is the number of rounds run and an earlier request
    // stays readable after the loop has added to its messages.
    std::vector<Json> requests; // the messages of each model call
    std::vector<std::string> ran;
    std::vector<std::string> confirmed;
    std::vector<Step> steps;
    std::vector<int> waits;
    // The outer optional tells whether the loop reported an end at all; the inner one holds the
    // failure text and is empty after a normal end.
    std::optional<std::optional<std::string>> finished;
    // Must be declared before the trace, which is constructed from it; members are initialized in
    // declaration order.
    FixedClock clock{std::chrono::system_clock::time_point{}};
    AssistantTrace trace{clock};

    Json lastRequest() const { return requests.back(); }

    // Fills a context whose callbacks record what they are given and then answer at once. They
    // capture this object, so it must stay in place until the loop has returned, after which the
    // recorded vectors can be checked.
    void run(std::string userText = "建一棵树") {
        trace.setEnabled(true);
        AgentContext context;
        context.callModel = [this](const Json& messages, int round,
                                   AgentContext::Answer<ModelAnswer> answer) {
            requests.push_back(messages);
            answer(script ? script(round) : ModelAnswer{"完成", {}});
        };
        context.runTool = [this](const ParsedToolCall& c, AgentContext::Answer<ToolResult> answer) {
            ran.push_back(c.name + ":" + c.id);
            answer(tools ? tools(c) : toolSuccess("ran " + c.id));
        };
        // Marks a single tool name as needing confirmation; the other tools in these scripts run
        // without reaching the confirm callback.
        context.isMajor = [](const std::string& name) { return name == "delete"; };
        context.confirm = [this](const ParsedToolCall& c, AgentContext::Answer<bool> answer) {
            confirmed.push_back(c.id);
            answer(confirmAnswer(c));
        };
        context.onStep = [this](const Step& step) { steps.push_back(step); };
        // Records the requested pause and continues immediately, so the tests check pacing without
        // spending the time.
        context.wait = [this](int ms, std::function<void()> then) {
            waits.push_back(ms);
            then();
        };
        context.finished = [this](std::optional<std::string> failure) { finished = failure; };
        context.trace = &trace;
        context.maxRounds = maxRounds;
        Json messages = Json::array();
        messages.push_back({{"role", "system"}, {"content", "prompt"}});
        messages.push_back({{"role", "user"}, {"content", userText}});
        runAgentLoop(std::move(messages), std::move(context));
    }

    std::vector<std::string> traceTexts(TraceKind kind) const {
        std::vector<std::string> texts;
        for (const TraceEntry& entry : trace.snapshot())
            if (entry.kind == kind) texts.push_back(entry.text);
        return texts;
    }

    // The messages the loop added after the request's own two.
    Json added() const {
        // Needs at least one recorded request. The copy gets a name so that both iterators come
        // from the same array. If the last request holds system, user, assistant and two tool
        // messages, the result is the last three, with the assistant message at index 0.
        Json all = requests.back();
        return Json(all.begin() + 2, all.end());
    }
};

// Calls one tool per round under an id of its own, such as c0 and then c1, so as a script it never
// ends the request by itself.
ModelAnswer oneCall(int round) {
    return {"第 " + std::to_string(round) + " 轮",
            {call("c" + std::to_string(round), "get_tree", "{}")}};
}

TEST(AgentLoop, ATextAnswerEndsTheRequestAfterOneRound) {
    ScriptedRun run;
    run.run();
    ASSERT_EQ(run.requests.size(), 1u);
    ASSERT_TRUE(run.finished.has_value());
    EXPECT_FALSE(run.finished->has_value()); // ended without a failure
    EXPECT_EQ(run.traceTexts(TraceKind::Info),
              std::vector<std::string>{"模型未调用工具 → 回合结束，等待用户"});
    // Round entries in the trace count from 1, so round 0 reads as 1. The reminder notes checked
    // in the next test carry the index counted from 0 instead.
    EXPECT_EQ(run.traceTexts(TraceKind::Round), std::vector<std::string>{"第 1 轮"});
}

TEST(AgentLoop, AModelThatKeepsCallingToolsStopsAfterTwentyRoundsWithRemindersEveryFifth) {
    ScriptedRun run;
    run.script = oneCall;
    run.run();
    ASSERT_EQ(run.requests.size(), 20u);
    ASSERT_TRUE(run.finished.has_value());
    EXPECT_EQ(run.traceTexts(TraceKind::Info).back(), "达到轮次上限 20，本次自主循环结束");
    // The reminder is the last message the model sees in rounds 5, 10 and 15 only.
    for (int round = 0; round < 20; ++round) {
        const Json& last = run.requests[round].back();
        const bool reminded = last["role"] == "user" && last["content"] == kReminder;
        EXPECT_EQ(reminded, round > 0 && round % 5 == 0) << "round " << round;
    }
    std::vector<std::string> notes = run.traceTexts(TraceKind::Info);
    // The Info notes come in round order: reminders for rounds 5, 10 and 15 at indexes 0 to 2,
    // with the round limit as the last entry.
    EXPECT_EQ(notes[0], "第 5 轮：注入 system-reminder 回锚操作纪律");
    EXPECT_EQ(notes[2], "第 15 轮：注入 system-reminder 回锚操作纪律");
}

TEST(AgentLoop, ToolCallsAndTheirResultsGoBackToTheModelInOrderWithPausesBetweenCalls) {
    ScriptedRun run;
    run.script = [](int round) {
        if (round > 0) return ModelAnswer{"好了", {}};
        return ModelAnswer{"先加两个",
                           {call("a", "add_child", R"({"parent":"T","label":"泵","kind":"basic"})"),
                            call("b", "set_prob", R"({"id":"X1","prob":1e-7})")}};
    };
    run.tools = [](const ParsedToolCall& c) {
        if (c.id == "a") {
            ToolResult result = toolSuccess("加子事件「泵」→ X1");
            result.id = "X1";
            return result;
        }
        return toolFailure("概率应在 0~1 之间", "概率应在 0~1 之间");
    };
    run.run();
    EXPECT_EQ(run.ran, (std::vector<std::string>{"add_child:a", "set_prob:b"}));
    // The script sets no pause length, so 180 is the default the loop works with. Two calls give
    // one pause; a second entry here would mean a pointless delay before the next model call.
    EXPECT_EQ(run.waits, std::vector<int>{180}); // between the two calls, not after the last
    const Json added = run.added();
    ASSERT_EQ(added.size(), 3u);
    // Comparing the dumped text also fixes the key order. The arguments travel as the model's
    // original string: 1e-7 stays as written, where parsing and dumping the number again would
    // give 1e-07.
    EXPECT_EQ(added[0].dump(),
              R"({"role":"assistant","content":"先加两个","tool_calls":[)"
              R"({"id":"a","type":"function","function":{"name":"add_child","arguments":)"
              R"("{\"parent\":\"T\",\"label\":\"泵\",\"kind\":\"basic\"}"}},)"
              R"({"id":"b","type":"function","function":{"name":"set_prob","arguments":)"
              R"("{\"id\":\"X1\",\"prob\":1e-7}"}}]})");
    EXPECT_EQ(added[1],
              (Json{{"role", "tool"},
                    {"tool_call_id", "a"},
                    {"content", R"({"ok":true,"summary":"加子事件「泵」→ X1","id":"X1"})"}}));
    EXPECT_EQ(added[2]["content"],
              R"({"ok":false,"summary":"概率应在 0~1 之间","error":"概率应在 0~1 之间"})");
    // Each call shows running, then its outcome.
    ASSERT_EQ(run.steps.size(), 4u);
    // While a call runs, its summary is worded from the arguments, here the label; once done, the
    // summary from the tool's result replaces it, which adds the new id X1.
    EXPECT_EQ(run.steps[0],
              (Step{"a", "add_child", "加子事件「泵」", StepStatus::Running, std::nullopt}));
    EXPECT_EQ(run.steps[1],
              (Step{"a", "add_child", "加子事件「泵」→ X1", StepStatus::Done, std::nullopt}));
    EXPECT_EQ(run.steps[3],
              (Step{"b", "set_prob", "概率应在 0~1 之间", StepStatus::Error, "概率应在 0~1 之间"}));
    EXPECT_EQ(run.traceTexts(TraceKind::ToolResult),
              (std::vector<std::string>{"✓ add_child → 加子事件「泵」→ X1",
                                        "✗ set_prob → 概率应在 0~1 之间"}));
}

// The first call turns D1 into M3, so the second, still aimed at D1, must be answered without
// reaching the tool. The third names M3 and runs, which shows that the block covers the old id and
// not the rest of the round.
TEST(AgentLoop, ACallOnALeafRenumberedEarlierInTheRoundIsNotRun) {
    ScriptedRun run;
    run.script = [](int round) {
        if (round > 0) return ModelAnswer{};
        return ModelAnswer{"",
                           {call("p", "add_child", R"({"parent":"D1","label":"a","kind":"basic"})"),
                            call("q", "add_child", R"({"parent":"D1","label":"b","kind":"basic"})"),
                            call("r", "rename", R"({"id":"M3","label":"c"})")}};
    };
    run.tools = [](const ParsedToolCall& c) {
        ToolResult result = toolSuccess("ok " + c.id);
        if (c.id == "p") result.renamed = Renamed{"D1", "M3"};
        return result;
    };
    run.run();
    EXPECT_EQ(run.ran, (std::vector<std::string>{"add_child:p", "rename:r"}));
    const std::string message = "D1 本轮已展开并重编号为中间事件 M3，此调用未执行；请改用 M3"
                                "（把该子事件挂到 M3 下、或对 M3 操作）。";
    const Json added = run.added();
    // Index 0 is the assistant message and index 1 the result of p. The blocked call still gets a
    // tool message under its own id, so the model sees an answer to each call it made, with the
    // new id to use.
    EXPECT_EQ(added[2], (Json{{"role", "tool"},
                              {"tool_call_id", "q"},
                              {"content", Json{{"ok", false}, {"error", message}}.dump()}}));
    // Steps 0 and 1 belong to p. The blocked call goes straight to Error, with no Running step
    // before it.
    EXPECT_EQ(run.steps[2], (Step{"q", "add_child", message, StepStatus::Error, message}));
}

TEST(AgentLoop, ArgumentsThatAreNotJsonFailTheCallAndGoBackAsAnEmptyObject) {
    ScriptedRun run;
    run.script = [](int round) {
        if (round > 0) return ModelAnswer{};
        // The inner quotes around 坏 are not escaped, so the label string ends early and the text
        // is not valid JSON.
        return ModelAnswer{"", {call("x", "rename", R"({"id":"M1","label":"说"坏"了"})")}};
    };
    run.run();
    EXPECT_TRUE(run.ran.empty());
    const Json added = run.added();
    // The next request must carry arguments that parse, so the broken text is replaced rather than
    // echoed to the model.
    EXPECT_EQ(added[0]["tool_calls"][0]["function"]["arguments"], "{}");
    ASSERT_EQ(run.steps.size(), 1u);
    EXPECT_EQ(run.steps[0].summary, "rename 参数解析失败");
    EXPECT_EQ(run.steps[0].status, StepStatus::Error);
    const Json content = Json::parse(added[1]["content"].get<std::string>());
    EXPECT_EQ(content["ok"], false);
    // Checks that the model and the step show the same parse error, without fixing the parser's
    // wording.
    EXPECT_EQ(content["error"], *run.steps[0].detail);
}

TEST(AgentLoop, ADestructiveCallWaitsForConfirmationAndASkipGoesOnToTheNextCall) {
    ScriptedRun run;
    run.script = [](int round) {
        if (round > 0) return ModelAnswer{};
        return ModelAnswer{"",
                           {call("d1", "delete", R"({"id":"M1"})"),
                            call("d2", "delete", R"({"id":"M2"})"), call("g", "get_tree", "")}};
    };
    // Refuses d1 and accepts d2, so one round covers both outcomes. The last call has empty
    // arguments and still runs, unlike text that is malformed.
    run.confirmAnswer = [](const ParsedToolCall& c) { return c.id == "d2"; };
    run.run();
    EXPECT_EQ(run.confirmed, (std::vector<std::string>{"d1", "d2"}));
    EXPECT_EQ(run.ran, (std::vector<std::string>{"delete:d2", "get_tree:g"}));
    EXPECT_EQ(run.steps[0],
              (Step{"d1", "delete", "删除 M1", StepStatus::AwaitingConfirm, std::nullopt}));
    EXPECT_EQ(run.steps[1], (Step{"d1", "delete", "删除 M1", StepStatus::Skipped, std::nullopt}));
    // Index 1 is the answer to d1: a refusal is reported to the model as a failed call, and the
    // loop carries on with d2 instead of ending the request.
    EXPECT_EQ(run.added()[1]["content"], R"({"ok":false,"error":"用户已跳过该操作"})");
}

TEST(AgentLoop, AnAnsweredQuestionGivesTheAssistantAFullBudgetAfterIt) {
    ScriptedRun run;
    run.script = [](int round) {
        // The question falls in round 18, the last but one under the limit of 20. Once answered,
        // the limit becomes 18 + 1 + 20 = 39, so rounds 19 to 38 give twenty more.
        return ModelAnswer{"", {call("c", round == 18 ? "ask_user" : "get_tree", "{}")}};
    };
    run.run();
    EXPECT_EQ(run.requests.size(), 39u); // rounds 0 … 38
    const std::vector<std::string> notes = run.traceTexts(TraceKind::Info);
    // Searched for rather than indexed, because reminder notes share this list.
    EXPECT_NE(std::find(notes.begin(), notes.end(), "用户已回答 ask_user，重置轮次预算至 39"),
              notes.end());
    EXPECT_EQ(notes.back(), "达到轮次上限 39，本次自主循环结束");

    // A failed question does not extend the budget.
    ScriptedRun failing;
    failing.script = run.script;
    failing.tools = [](const ParsedToolCall& c) {
        return c.name == "ask_user" ? toolFailure("ask_user 缺少选项", "缺少选项")
                                    : toolSuccess("ok");
    };
    failing.run();
    EXPECT_EQ(failing.requests.size(), 20u);
}

// The exception leaves the tool callback inside the loop, which must catch it and pass its text to
// finished. One recorded request shows that the model is not asked again.
TEST(AgentLoop, AFailureInsideTheLoopEndsItWithTheText) {
    ScriptedRun run;
    run.script = [](int) { return ModelAnswer{"", {call("c", "get_tree", "{}")}}; };
    run.tools = [](const ParsedToolCall&) -> ToolResult { throw std::runtime_error("磁盘已满"); };
    run.run();
    EXPECT_EQ(run.requests.size(), 1u);
    EXPECT_EQ(run.finished, std::optional<std::optional<std::string>>(std::string("磁盘已满")));
}

TEST(AgentLoop, AModelThatNeverAnswersLeavesTheRunUnfinished) {
    bool finished = false;
    int calls = 0;
    AgentContext context;
    // Drops the answer callback without calling it, so the loop gets no further than its first
    // model call. That is why the remaining callbacks can stay unset, and why finished must not be
    // reported.
    context.callModel = [&](const Json&, int, AgentContext::Answer<ModelAnswer>) { ++calls; };
    context.finished = [&](std::optional<std::string>) { finished = true; };
    runAgentLoop(Json::array(), std::move(context));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(finished);
}

} // namespace
} // namespace zorvi::ui::ai
