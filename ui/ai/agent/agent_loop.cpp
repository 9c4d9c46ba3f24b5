/*
 * Drives a run as a chain of callbacks: startRound asks the model, onAnswer records the reply and
 * its calls, runCall takes the calls by index, and next moves to the following call or round. The
 * run is owned by the callbacks it hands out, so it lives as long as one of them is kept. A call
 * ends in refuse or afterTool, and both append its tool message before next goes on. Callbacks may
 * answer at once, so code after handing one out must not rely on the run's state. Exceptions
 * caught by guarded end in finish.
 */
#include "ui/ai/agent/agent_loop.hpp"

#include "ui/ai/agent/agent_texts.hpp"
#include "ui/ai/tools/tool_call.hpp"
#include "ui/ai/trace/assistant_trace.hpp"
#include "ui/model/json_text.hpp"

#include <map>
#include <memory>
#include <stdexcept>

namespace zorvi::ui::ai {
namespace {

// Rounds count from 0, so with a budget of 20 the reminder goes in at rounds 5, 10 and 15, that is
// before the sixth, eleventh and sixteenth request.
constexpr int kReminderEvery = 5;

std::string jsonText(const Json& value) {
    return toJsonText(value, 0);
}

// The identifier an argument names when it is one renumbered earlier in the
// round: the first of `parent`, `id`, `new_parent` that is.
std::optional<std::pair<std::string, std::string>>
renamedArgument(const Json& args, const std::map<std::string, std::string>& renamed) {
    if (!args.is_object()) return std::nullopt;
    // With x1 renumbered to x7, the arguments {"parent": "x1", "id": "x2"} give the pair (x1, x7).
    for (const char* name : {"parent", "id", "new_parent"}) {
        const auto found = args.find(name);
        if (found == args.end() || !found->is_string()) continue;
        const auto to = renamed.find(found->get<std::string>());
        if (to != renamed.end()) return std::pair{to->first, to->second};
    }
    return std::nullopt;
}

std::string renamedMessage(const std::string& from, const std::string& to) {
    return from + " 本轮已展开并重编号为中间事件 " + to + "，此调用未执行；请改用 " + to +
           "（把该子事件挂到 " + to + " 下、或对 " + to + " 操作）。";
}

Json failedResult(std::string_view error) {
    return Json{{"ok", false}, {"error", error}};
}

// Must be owned by a shared_ptr before startRound runs, because the callbacks are made with
// shared_from_this.
class AgentRun : public std::enable_shared_from_this<AgentRun> {
public:
    AgentRun(Json messages, AgentContext context)
        : messages_(std::move(messages))
        , context_(std::move(context))
        , budget_(context_.maxRounds) {}

    void startRound() {
        guarded([&] {
            // A spent budget is a normal end, so finish gets no failure text. With a budget of 20,
            // rounds 0 to 19 are asked.
            if (round_ >= budget_) {
                info("达到轮次上限 " + std::to_string(budget_) + "，本次自主循环结束");
                return finish(std::nullopt);
            }
            if (trace()) trace()->round(round_);
            if (round_ > 0 && round_ % kReminderEvery == 0) {
                messages_.push_back({{"role", "user"}, {"content", texts::kSystemReminder}});
                info("第 " + std::to_string(round_) + " 轮：注入 system-reminder 回锚操作纪律");
            }
            context_.callModel(messages_, round_, [self = shared_from_this()](ModelAnswer answer) {
                self->guarded([&] { self->onAnswer(std::move(answer)); });
            });
        });
    }

private:
    void onAnswer(ModelAnswer answer) {
        Json assistant{{"role", "assistant"}, {"content", answer.reply}};
        if (!answer.calls.empty()) {
            Json toolCalls = Json::array();
            // Arguments that could not be parsed go into the history as {} to keep it valid JSON;
            // the model learns of the parse error through refuse.
            for (const ParsedToolCall& call : answer.calls)
                toolCalls.push_back(
                    {{"id", call.id},
                     {"type", "function"},
                     {"function",
                      {{"name", call.name},
                       {"arguments", call.argError ? std::string("{}") : jsonText(call.args)}}}});
            assistant["tool_calls"] = std::move(toolCalls);
        }
        // Recorded before any call runs, because the tool messages that follow refer to the call
        // ids in it.
        messages_.push_back(std::move(assistant));
        if (answer.calls.empty()) {
            info(std::string(texts::kNoToolCalls));
            return finish(std::nullopt);
        }
        calls_ = std::move(answer.calls);
        // Renumberings matter only for calls the model wrote before it saw the results of the same
        // round.
        renamed_.clear();
        userAnswered_ = false;
        runCall(0);
    }

    // Calls are copied out of `calls_`: an answer given at once may start the
    // next round, which replaces them.
    void runCall(std::size_t index) {
        const ParsedToolCall call = calls_[index];
        if (call.argError) {
            step(call, call.name + " 参数解析失败", StepStatus::Error, *call.argError);
            return refuse(index, *call.argError);
        }
        // An earlier call of the round gave this node another id, so the call is refused with a
        // message that names the new one.
        if (const auto renamed = renamedArgument(call.args, renamed_)) {
            const std::string message = renamedMessage(renamed->first, renamed->second);
            step(call, message, StepStatus::Error, message);
            return refuse(index, message);
        }
        if (!context_.isMajor(call.name)) return execute(index);
        step(call, stepSummary(call), StepStatus::AwaitingConfirm, std::nullopt);
        // `index` stays valid while the user decides, since calls_ is replaced only after the last
        // call of the round has been answered.
        context_.confirm(call, [self = shared_from_this(), index](bool confirmed) {
            self->guarded([&] {
                if (confirmed) return self->execute(index);
                const ParsedToolCall skipped = self->calls_[index];
                self->step(skipped, stepSummary(skipped), StepStatus::Skipped, std::nullopt);
                self->refuse(index, texts::kUserSkipped);
            });
        });
    }

    // The call is answered with a failure without running.
    void refuse(std::size_t index, std::string_view error) {
        const ParsedToolCall call = calls_[index];
        if (trace()) trace()->toolResult(call.name, false, error);
        toolMessage(call, failedResult(error));
        next(index);
    }

    void execute(std::size_t index) {
        const ParsedToolCall call = calls_[index];
        step(call, stepSummary(call), StepStatus::Running, std::nullopt);
        context_.runTool(call, [self = shared_from_this(), index](ToolResult result) {
            self->guarded([&] { self->afterTool(index, std::move(result)); });
        });
    }

    void afterTool(std::size_t index, ToolResult result) {
        const ParsedToolCall call = calls_[index];
        // Takes effect after the round's last call, in next.
        if (call.name == "ask_user" && result.ok) userAnswered_ = true;
        if (result.renamed) renamed_[result.renamed->from] = result.renamed->to;
        if (trace())
            trace()->toolResult(call.name, result.ok,
                                result.summary.empty() ? result.error.value_or("")
                                                       : result.summary);
        step(call, result.summary.empty() ? stepSummary(call) : result.summary,
             result.ok ? StepStatus::Done : StepStatus::Error,
             result.ok ? std::nullopt : result.error);
        toolMessage(call, toModelJson(result));
        next(index);
    }

    void next(std::size_t index) {
        if (index + 1 < calls_.size()) {
            // The pause lies between two calls; after the last one the next round starts without
            // it.
            context_.wait(context_.paceMs, [self = shared_from_this(), index] {
                self->guarded([&] { self->runCall(index + 1); });
            });
            return;
        }
        if (userAnswered_) {
            // Gives the run a full budget again, counted from the next round: answered in round 3
            // with maxRounds 20, the budget becomes 24 and rounds 4 to 23 remain.
            budget_ = round_ + 1 + context_.maxRounds;
            info("用户已回答 ask_user，重置轮次预算至 " + std::to_string(budget_));
        }
        ++round_;
        startRound();
    }

    // A call reports several steps under the same id, for example AwaitingConfirm, Running and
    // Done, or AwaitingConfirm and Skipped.
    void step(const ParsedToolCall& call, std::string summary, StepStatus status,
              std::optional<std::string> detail) {
        context_.onStep(Step{call.id, call.name, std::move(summary), status, std::move(detail)});
    }

    void toolMessage(const ParsedToolCall& call, const Json& content) {
        messages_.push_back(
            {{"role", "tool"}, {"tool_call_id", call.id}, {"content", jsonText(content)}});
    }

    void info(const std::string& text) {
        if (trace()) trace()->info(text);
    }

    AssistantTrace* trace() const { return context_.trace; }

    // Wraps startRound and the callback bodies, which may run straight from the event loop, where
    // no caller of the loop could catch an exception.
    template <typename F> void guarded(F&& body) {
        try {
            body();
        } catch (const std::exception& error) {
            finish(std::string(error.what()));
        }
    }

    void finish(std::optional<std::string> failure) {
        // The first ending counts, so the callback runs at most once and an exception after a
        // normal end is not reported.
        if (finished_) return;
        finished_ = true;
        if (context_.finished) context_.finished(std::move(failure));
    }

    Json messages_;
    AgentContext context_;
    int round_ = 0;
    int budget_;
    std::vector<ParsedToolCall> calls_;
    std::map<std::string, std::string> renamed_; // this round's renumbered leaves
    bool userAnswered_ = false;
    bool finished_ = false;
};

} // namespace

// The pointer made here is gone once startRound returns; from then on the run lives through the
// callbacks it gave out, and dropping them unanswered frees it.
void runAgentLoop(Json messages, AgentContext context) {
    std::make_shared<AgentRun>(std::move(messages), std::move(context))->startRound();
}

} // namespace zorvi::ui::ai
