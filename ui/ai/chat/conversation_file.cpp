/*
 * Builds conversation and draft values from one JSON object, nesting from messages down to their
 * steps. The two public functions read separate members of that object and can be called in either
 * order. Absent members fall back to defaults, but a member that is present with the wrong type,
 * null included, makes the JSON library throw, and no partial result is returned.
 */
#include "ui/ai/chat/conversation_file.hpp"

namespace zorvi::ui::ai {
namespace {

using Json = nlohmann::ordered_json;

// Compares with the names stepStatusName gives, so reading follows that function's spelling. An
// unknown name counts as Done; a new status must join this list or it will be read as Done too.
StepStatus statusNamed(const std::string& name) {
    for (StepStatus status : {StepStatus::AwaitingConfirm, StepStatus::Running, StepStatus::Done,
                              StepStatus::Error, StepStatus::Skipped})
        if (stepStatusName(status) == name) return status;
    return StepStatus::Done;
}

Step stepFrom(const Json& json) {
    Step step;
    step.id = json.value("id", "");
    step.tool = json.value("tool", "");
    step.summary = json.value("summary", "");
    step.status = statusNamed(json.value("status", "done"));
    // The check has to come first: on a const object, operator[] must not be used with a key that
    // is absent.
    if (json.contains("detail")) step.detail = json["detail"].get<std::string>();
    return step;
}

ChatMessage messageFrom(const Json& json) {
    ChatMessage message;
    // Any role other than "assistant" becomes a user message, misspelt ones included.
    message.role = json.value("role", "user") == "assistant" ? ChatRole::Assistant : ChatRole::User;
    message.content = json.value("content", "");
    if (json.contains("images")) message.images = json["images"].get<std::vector<std::string>>();
    if (json.contains("reasoning")) message.reasoning = json["reasoning"].get<std::string>();
    for (const Json& step : json.value("steps", Json::array()))
        message.steps.push_back(stepFrom(step));
    return message;
}

} // namespace

StoredConversation conversationFromJson(const Json& json) {
    StoredConversation stored;
    for (const Json& message : json.value("messages", Json::array()))
        stored.messages.push_back(messageFrom(message));
    // Presence alone makes the question pending: an empty object still sets it, with an empty
    // summary.
    if (json.contains("pendingConfirm"))
        stored.pendingConfirm = PendingConfirm{json["pendingConfirm"].value("summary", "")};
    if (json.contains("pendingChoice")) {
        const Json& choice = json["pendingChoice"];
        stored.pendingChoice =
            PendingChoice{choice.value("question", ""),
                          choice.value("options", Json::array()).get<std::vector<std::string>>(),
                          choice.value("multi", false)};
    }
    stored.streaming = json.value("streaming", false);
    return stored;
}

ComposerDraft draftFromJson(const Json& json) {
    ComposerDraft draft;
    const Json kept = json.value("draft", Json::object());
    draft.text = kept.value("text", "");
    for (const Json& mention : kept.value("mentions", Json::array()))
        draft.mentions.push_back({mention.value("id", ""), mention.value("label", "")});
    draft.images = kept.value("images", Json::array()).get<std::vector<std::string>>();
    return draft;
}

} // namespace zorvi::ui::ai
