#pragma once
// One document's conversation with the assistant as the window shows it: the
// user's messages, and per model round an assistant message with its answer,
// reasoning and the log of the tool calls it made.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvi::ui::ai {

enum class StepStatus { AwaitingConfirm, Running, Done, Error, Skipped };

// "awaiting-confirm", "running", "done", "error", "skipped".
std::string_view stepStatusName(StepStatus status);

// The log line of one tool call; `id` is the call's identifier.
struct Step {
    std::string id;
    std::string tool;
    std::string summary;
    StepStatus status = StepStatus::Running;
    std::optional<std::string> detail; // the error

    friend bool operator==(const Step&, const Step&) = default;
};

enum class ChatRole { User, Assistant };

struct ChatMessage {
    ChatRole role = ChatRole::User;
    std::string content;             // the user's text, or the visible answer (Markdown)
    std::vector<std::string> images; // data URLs attached to a user message
    std::optional<std::string> reasoning;
    std::vector<Step> steps;

    friend bool operator==(const ChatMessage&, const ChatMessage&) = default;
};

ChatMessage userMessage(std::string text, std::vector<std::string> images = {});
// An assistant round before anything arrived: empty text, no steps.
ChatMessage assistantMessage(std::string content = {});

// Replaces the step with the same id in place, or appends it.
void upsertStep(std::vector<Step>& steps, Step step);

} // namespace zorvi::ui::ai
