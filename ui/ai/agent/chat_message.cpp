/*
 * Builds chat messages and keeps a step log with one line per call id. The factories leave what
 * they are not given at its default, and upsertStep lets a call's later status replace its earlier
 * one.
 */
#include "ui/ai/agent/chat_message.hpp"

#include <algorithm>

namespace zorvi::ui::ai {

std::string_view stepStatusName(StepStatus status) {
    switch (status) {
    case StepStatus::AwaitingConfirm:
        return "awaiting-confirm";
    case StepStatus::Running:
        return "running";
    case StepStatus::Done:
        return "done";
    case StepStatus::Error:
        return "error";
    case StepStatus::Skipped:
        return "skipped";
    }
    // Reached only by a value outside the enum.
    return "running";
}

ChatMessage userMessage(std::string text, std::vector<std::string> images) {
    ChatMessage message;
    message.content = std::move(text);
    message.images = std::move(images);
    return message;
}

ChatMessage assistantMessage(std::string content) {
    ChatMessage message;
    message.role = ChatRole::Assistant;
    message.content = std::move(content);
    return message;
}

void upsertStep(std::vector<Step>& steps, Step step) {
    // The place in the log is kept: with steps a and b, a new a stays first.
    const auto same = std::find_if(steps.begin(), steps.end(),
                                   [&](const Step& known) { return known.id == step.id; });
    if (same != steps.end())
        *same = std::move(step);
    else
        steps.push_back(std::move(step));
}

} // namespace zorvi::ui::ai
