#pragma once
// The assistant's conversations, one per open document: the visible messages,
// whether a request runs, and the confirmation or choice it waits for. A
// request runs the agent loop against the document store (edits become undo
// steps, `compute` results go to the results panel) and the host's chat relay;
// everything happens on the calling thread's event loop and nothing blocks.
//
// Each request belongs to a generation of its document: `stop` and a newer
// request end it, and from then on it changes nothing the newer one owns —
// not its messages, not its waiting confirmation or choice.

#include "host/command_table.hpp"
#include "ui/ai/agent/agent_loop.hpp"
#include "ui/ai/agent/chat_message.hpp"

#include <QObject>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zorvi::ui {
class DocumentStore;
class ViewStore;
} // namespace zorvi::ui

namespace zorvi::ui::ai {

class AiSettings;
class AssistantTrace;

struct PendingConfirm {
    std::string summary;
    friend bool operator==(const PendingConfirm&, const PendingConfirm&) = default;
};

struct PendingChoice {
    std::string question;
    std::vector<std::string> options;
    bool multi = false;
    friend bool operator==(const PendingChoice&, const PendingChoice&) = default;
};

// A conversation as a file keeps it, to picture the panel without a service.
struct StoredConversation {
    std::vector<ChatMessage> messages;
    std::optional<PendingConfirm> pendingConfirm;
    std::optional<PendingChoice> pendingChoice;
    bool streaming = false;
};

// What a request reaches, each replaceable in tests.
struct AgentServices {
    DocumentStore& documents;
    ViewStore& view;
    const AiSettings& settings;
    const host::CommandTable& commands; // ai_chat, ai_cancel
    AssistantTrace* trace = nullptr;
    int paceMs = 180;
    int flushMs = 64;
};

enum class ExpandMode { Full, Direct };

class ConversationStore : public QObject {
    Q_OBJECT

public:
    // Closing a document's tab stops its request and forgets its conversation.
    explicit ConversationStore(AgentServices services, QObject* parent = nullptr);
    ~ConversationStore() override;

    const std::vector<ChatMessage>& conversation(const std::string& docId) const;
    bool isStreaming(const std::string& docId) const;
    std::optional<PendingConfirm> pendingConfirm(const std::string& docId) const;
    std::optional<PendingChoice> pendingChoice(const std::string& docId) const;

    void sendAgent(const std::string& docId, const std::string& text, bool thinking,
                   std::vector<std::string> images = {});
    void stop(const std::string& docId);
    // Empties the conversation; a running request goes on.
    void clear(const std::string& docId);
    // "新对话": stops a running request, then empties the conversation.
    void startOver(const std::string& docId);
    // Shows `stored` as the document's conversation; a running request goes on
    // unseen. No request waits for the stored confirmation or choice.
    void restore(const std::string& docId, StoredConversation stored);
    void resolveConfirm(const std::string& docId, bool confirmed);
    void resolveChoice(const std::string& docId, const std::string& answer);
    // Asks the assistant about a node of the active document, unless a request
    // runs for it already.
    void expandWithAssistant(const std::string& nodeId, const std::string& label, ExpandMode mode);

signals:
    // Anything of that document's conversation changed: messages, streaming,
    // pending confirmation or choice.
    void changed(const std::string& docId);

private:
    struct Conversation;
    struct Request;
    struct RoundStream;

    Conversation& conversationOf(const std::string& docId);
    bool isCurrent(const Request& request) const;
    AgentContext contextFor(const std::shared_ptr<Request>& request);
    void callModel(const std::shared_ptr<Request>& request, const Json& messages, int round,
                   AgentContext::Answer<ModelAnswer> answer);
    void onStreamEvent(const std::shared_ptr<Request>& request,
                       const std::shared_ptr<RoundStream>& stream, const Json& event);
    void answerRound(const std::shared_ptr<RoundStream>& stream, ModelAnswer answer);
    void failRound(const std::shared_ptr<Request>& request,
                   const std::shared_ptr<RoundStream>& stream, const std::string& message);
    void scheduleFlush(const std::shared_ptr<Request>& request,
                       const std::shared_ptr<RoundStream>& stream);
    void flush(const Request& request, RoundStream& stream);
    void runTool(const std::shared_ptr<Request>& request, const ParsedToolCall& call,
                 AgentContext::Answer<ToolResult> answer);
    void askUser(const std::shared_ptr<Request>& request, const ParsedToolCall& call,
                 AgentContext::Answer<ToolResult> answer);
    void compute(const std::shared_ptr<Request>& request, AgentContext::Answer<ToolResult> answer);
    bool isMajor(const std::string& docId, const std::string& tool) const;
    void confirm(const std::shared_ptr<Request>& request, const ParsedToolCall& call,
                 AgentContext::Answer<bool> answer);
    void finish(const std::shared_ptr<Request>& request, const std::optional<std::string>& failure);
    // The request's assistant message of the round, while it still exists.
    ChatMessage* roundMessage(const Request& request);
    // The document as it is now; the one the request started from once closed.
    Project currentDocument(const Request& request) const;

    AgentServices services_;
    std::map<std::string, Conversation> conversations_;
    std::vector<std::weak_ptr<Request>> live_; // to let go of the runs at the end
};

} // namespace zorvi::ui::ai
