#pragma once
// The assistant's rounds: ask the model, run the tool calls it answers with
// one after another, hand their results back and ask again, until it answers
// without tools or the round budget is spent. Everything around the loop —
// the model, the tools, the user's confirmations, the clock — comes through
// the context, so the loop runs alike in the window, the CLI and the tests.
// Nothing here blocks: each member answers through its callback, at once or
// later from the event loop.

#include "ui/ai/agent/chat_message.hpp"
#include "ui/ai/tools/tool_result.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zorvi::ui::ai {

class AssistantTrace;

struct ModelAnswer {
    std::string reply;
    std::vector<ParsedToolCall> calls;
};

struct AgentContext {
    template <typename T> using Answer = std::function<void(T)>;

    // Never answering ends the run where it stands (a stopped request).
    std::function<void(const Json& messages, int round, Answer<ModelAnswer>)> callModel;
    std::function<void(const ParsedToolCall& call, Answer<ToolResult>)> runTool;
    std::function<bool(const std::string& name)> isMajor;
    std::function<void(const ParsedToolCall& call, Answer<bool>)> confirm;
    std::function<void(const Step& step)> onStep;
    // Calls back after `ms` milliseconds.
    std::function<void(int ms, std::function<void()>)> wait;
    // Once, when the run ends by itself: none, or the text of what went wrong.
    std::function<void(std::optional<std::string> failure)> finished;
    AssistantTrace* trace = nullptr;
    int maxRounds = 20;
    int paceMs = 180;
};

// `messages` starts with the system prompt and ends with the user's request.
void runAgentLoop(Json messages, AgentContext context);

} // namespace zorvi::ui::ai
