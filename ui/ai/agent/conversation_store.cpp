/*
 * Keeps a conversation per document and connects the agent loop to the model, the tools and the
 * user. sendAgent makes a Request and starts the loop; callModel opens a RoundStream, events fill
 * it, and answerRound hands the collected answer to the loop, which goes on with runTool or
 * confirm. Sending, stopping and restoring raise the conversation's generation; stream events and
 * tool calls of a request with an older number are ignored or answered as stopped. A question to
 * the user leaves a waiter in the conversation, which resolveConfirm, resolveChoice or stop
 * answers.
 */
#include "ui/ai/agent/conversation_store.hpp"

#include "host/event_channel.hpp"
#include "ui/ai/agent/agent_analysis.hpp"
#include "ui/ai/agent/agent_texts.hpp"
#include "ui/ai/agent/history.hpp"
#include "ui/ai/ai_settings.hpp"
#include "ui/ai/model_capabilities.hpp"
#include "ui/ai/tools/analysis_tool.hpp"
#include "ui/ai/tools/edit_tools.hpp"
#include "ui/ai/tools/read_tools.hpp"
#include "ui/ai/tools/system_prompt.hpp"
#include "ui/ai/tools/tool_call.hpp"
#include "ui/ai/tools/tool_schemas.hpp"
#include "ui/ai/trace/assistant_trace.hpp"
#include "ui/platform/when_ready.hpp"
#include "ui/stores/document_store.hpp"
#include "ui/stores/view_store.hpp"
#include "ui/text/trim.hpp"

#include <QTimer>
#include <algorithm>
#include <set>

namespace zorvi::ui::ai {
namespace {

// A callback the loop waits on, tagged with the request that left it, so that finish can tell its
// own from a newer request's.
template <typename T> struct Waiter {
    std::uint64_t generation = 0;
    std::function<void(T)> answer;
};

std::string replaceAll(std::string text, std::string_view key, const std::string& value) {
    // The search resumes behind the inserted value, so a value that holds the key is not expanded
    // again: "node {id}" with the value "a{id}" gives "node a{id}".
    for (std::size_t at = text.find(key); at != std::string::npos;
         at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
    return text;
}

// What a tool call gets when its request is no longer the current one.
ToolResult stoppedResult() {
    return toolFailure(std::string(texts::kStopped), std::string(texts::kStopped));
}

// A call the model sent without an identifier, or with one an earlier call of
// the round already has, gets one of its own so that its result can refer to it.
void nameCalls(std::vector<ParsedToolCall>& calls, std::uint64_t generation, int round) {
    // Steps and tool messages find their call by its id, so ids must differ within the round. For
    // example, a nameless third call in round 0 of generation 4 becomes tc_4_0_2.
    std::set<std::string> seen;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        std::string& id = calls[i].id;
        if (id.empty() || seen.count(id))
            id = "tc_" + std::to_string(generation) + "_" + std::to_string(round) + "_" +
                 std::to_string(i);
        seen.insert(id);
    }
}

} // namespace

// The pending entries are what the window shows, the waiters are what the run continues with.
// confirm and askUser set both together, and resolving or stopping takes both away.
struct ConversationStore::Conversation {
    std::vector<ChatMessage> messages;
    bool streaming = false;
    std::optional<PendingConfirm> pendingConfirm;
    std::optional<PendingChoice> pendingChoice;
    std::uint64_t generation = 0; // of the current request
    std::uint64_t clears = 0;     // a cleared list voids the places requests keep in it
    std::optional<Waiter<bool>> confirmWaiter;
    std::optional<Waiter<std::string>> choiceWaiter;
};

// One model round's stream: what arrived so far and the loop's answer callback.
struct ConversationStore::RoundStream {
    // Arguments stay raw text until the round is done and parseToolCall reads them.
    struct RawCall {
        std::string id;
        std::string name;
        std::string arguments;
    };
    int round = 0;
    std::string reply;
    std::string reasoning;
    std::vector<RawCall> calls;
    // Set by answerRound; events that arrive afterwards are ignored.
    bool answered = false;
    bool flushDue = false;         // text arrived since the last flush
    std::uint64_t timerTicket = 0; // a flush timer is pending when non-zero
    AgentContext::Answer<ModelAnswer> answer;
};

// Settings are copied when the request is sent, so a change made during the run applies from the
// next request on.
struct ConversationStore::Request {
    std::string docId;
    std::uint64_t generation = 0;
    bool thinking = false;
    std::string provider;
    std::string model;
    std::string baseUrl;
    std::string key; // the session key, or empty for the keychain's
    Project startDocument;
    std::uint64_t clears = 0;
    // An index rather than a pointer, since the list may reallocate as messages are added. It
    // holds only together with `clears`.
    std::optional<std::size_t> messageIndex; // this round's assistant message
    // Its answer callback holds the run, and the run's context holds this request. The circle
    // lasts until the callback is taken out or the stream is reset.
    std::shared_ptr<RoundStream> stream;
    std::shared_ptr<host::EventChannel> channel;
};

ConversationStore::ConversationStore(AgentServices services, QObject* parent)
    : QObject(parent)
    , services_(services) {
    connect(&services_.documents, &DocumentStore::closing, this, [this](const std::string& docId) {
        // Stopping comes before the erase, because stop needs the entry to cancel the request and
        // to answer an open question.
        stop(docId);
        if (conversations_.erase(docId) > 0) emit changed(docId);
    });
}

ConversationStore::~ConversationStore() {
    // Runs still waiting for the model hold themselves through their stream.
    for (const std::weak_ptr<Request>& weak : live_)
        if (const auto request = weak.lock()) {
            request->stream.reset();
            request->channel.reset();
        }
}

// ---- State ----

const std::vector<ChatMessage>& ConversationStore::conversation(const std::string& docId) const {
    // Unknown documents share one empty list, so the returned reference stays valid and reading
    // creates no entry.
    static const std::vector<ChatMessage> none;
    const auto found = conversations_.find(docId);
    return found == conversations_.end() ? none : found->second.messages;
}

bool ConversationStore::isStreaming(const std::string& docId) const {
    const auto found = conversations_.find(docId);
    return found != conversations_.end() && found->second.streaming;
}

std::optional<PendingConfirm> ConversationStore::pendingConfirm(const std::string& docId) const {
    const auto found = conversations_.find(docId);
    return found == conversations_.end() ? std::nullopt : found->second.pendingConfirm;
}

std::optional<PendingChoice> ConversationStore::pendingChoice(const std::string& docId) const {
    const auto found = conversations_.find(docId);
    return found == conversations_.end() ? std::nullopt : found->second.pendingChoice;
}

// Creates an empty conversation for an unknown document; the lookups above use find to avoid that.
ConversationStore::Conversation& ConversationStore::conversationOf(const std::string& docId) {
    return conversations_[docId];
}

// False after a newer request, a stop or a restore, and once the document's conversation has been
// erased.
bool ConversationStore::isCurrent(const Request& request) const {
    const auto found = conversations_.find(request.docId);
    return found != conversations_.end() && found->second.generation == request.generation;
}

// Null before the first round, after a clear or restore, and once the conversation is gone. The
// generation is not tested, so a stopped run can still mark its last steps in its own message. The
// pointer must be used before the message list changes again.
ChatMessage* ConversationStore::roundMessage(const Request& request) {
    const auto found = conversations_.find(request.docId);
    if (found == conversations_.end() || !request.messageIndex) return nullptr;
    Conversation& conversation = found->second;
    if (conversation.clears != request.clears ||
        *request.messageIndex >= conversation.messages.size())
        return nullptr;
    return &conversation.messages[*request.messageIndex];
}

// Read afresh for a tool call, so that it sees the edits of earlier calls and the user's own. The
// snapshot taken at sending stands in once the document is gone.
Project ConversationStore::currentDocument(const Request& request) const {
    const DocState* state = services_.documents.doc(request.docId);
    return state ? state->project : request.startDocument;
}

// ---- Actions ----

void ConversationStore::sendAgent(const std::string& docId, const std::string& text, bool thinking,
                                  std::vector<std::string> images) {
    const std::string trimmed(trimSpace(text));
    // Images alone are enough to send.
    if (trimmed.empty() && images.empty()) return;
    const DocState* state = services_.documents.doc(docId);
    if (!state) return;
    if (isStreaming(docId)) stop(docId); // the newer request supersedes the older
    // Lets runTool move the view to edited nodes again, which it does only while the camera is not
    // free.
    services_.view.setAiCameraFree(false);

    Conversation& conversation = conversationOf(docId);
    if (services_.trace) {
        std::string entry = trimmed;
        if (!images.empty())
            entry += replaceAll(std::string(texts::kImagesAttached), "{n}",
                                std::to_string(images.size()));
        services_.trace->user(entry);
    }
    // Added before the history is built below, so that the history includes it.
    conversation.messages.push_back(userMessage(trimmed, std::move(images)));
    conversation.streaming = true;

    auto request = std::make_shared<Request>();
    request->docId = docId;
    // Raising the number makes any earlier request outdated; the first request of a fresh
    // conversation gets 1.
    request->generation = ++conversation.generation;
    request->thinking = thinking;
    request->provider = services_.settings.provider();
    request->model = services_.settings.model();
    request->baseUrl = services_.settings.baseUrl();
    request->key = services_.settings.sessionKey(request->provider);
    request->startDocument = state->project;
    // The destructor needs this list to release waiting runs. It holds weak pointers, and those of
    // finished requests are dropped here so that it does not keep growing.
    std::erase_if(live_, [](const std::weak_ptr<Request>& weak) { return weak.expired(); });
    live_.push_back(request);

    std::optional<std::string> selected;
    if (state->selectedPath && !state->selectedPath->empty())
        selected = state->selectedPath->back();
    Json messages = Json::array();
    messages.push_back({{"role", "system"}, {"content", systemPrompt(state->project, selected)}});
    for (Json& message : boundHistory(historyMessages(conversation.messages)))
        messages.push_back(std::move(message));
    // Announced before the loop starts, because the loop may call back at once and add the
    // assistant's message.
    emit changed(docId);
    runAgentLoop(std::move(messages), contextFor(request));
}

void ConversationStore::stop(const std::string& docId) {
    const auto found = conversations_.find(docId);
    if (found == conversations_.end()) return;
    Conversation& conversation = found->second;
    // Raised first, so that whatever the cancelled stream still delivers is ignored.
    ++conversation.generation;
    services_.commands.invoke("ai_cancel", Json{{"docId", docId}}); // a failure changes nothing
    conversation.streaming = false;
    // Taken out before `changed` is emitted: a slot may alter or erase the conversation, and the
    // local copies can still be answered.
    auto confirmWaiter = std::exchange(conversation.confirmWaiter, std::nullopt);
    auto choiceWaiter = std::exchange(conversation.choiceWaiter, std::nullopt);
    conversation.pendingConfirm.reset();
    conversation.pendingChoice.reset();
    emit changed(docId);
    // The stopped run finishes its round: answered now, its later calls fail.
    if (confirmWaiter) confirmWaiter->answer(false);
    // Answered as text, like a real choice; runTool and callModel then recognize the run as
    // outdated.
    if (choiceWaiter) choiceWaiter->answer(std::string(texts::kUserStoppedAnswer));
}

// The generation stays, so a run under way is not ended here. The new `clears` makes roundMessage
// return null for a place in the old list.
void ConversationStore::clear(const std::string& docId) {
    Conversation& conversation = conversationOf(docId);
    conversation.messages.clear();
    conversation.streaming = false;
    ++conversation.clears;
    emit changed(docId);
}

void ConversationStore::startOver(const std::string& docId) {
    // Has to come before clear, which sets `streaming` to false and would hide the running request
    // from this test.
    if (isStreaming(docId)) stop(docId);
    clear(docId);
}

void ConversationStore::restore(const std::string& docId, StoredConversation stored) {
    Conversation& conversation = conversationOf(docId);
    ++conversation.generation; // a running request goes on unseen
    // Dropped without an answer, so a run paused at a question does not go on.
    conversation.confirmWaiter.reset();
    conversation.choiceWaiter.reset();
    conversation.messages = std::move(stored.messages);
    conversation.pendingConfirm = std::move(stored.pendingConfirm);
    conversation.pendingChoice = std::move(stored.pendingChoice);
    conversation.streaming = stored.streaming;
    // The restored list is a different one, so an index into the old list must not hit it.
    ++conversation.clears;
    emit changed(docId);
}

void ConversationStore::resolveConfirm(const std::string& docId, bool confirmed) {
    const auto found = conversations_.find(docId);
    // Without a waiter there is nothing to answer, so a repeated click has no effect.
    if (found == conversations_.end() || !found->second.confirmWaiter) return;
    // Removed before the signal and the answer, since both may lead back into this store and must
    // find the question closed.
    auto waiter = std::exchange(found->second.confirmWaiter, std::nullopt);
    found->second.pendingConfirm.reset();
    emit changed(docId);
    waiter->answer(confirmed);
}

void ConversationStore::resolveChoice(const std::string& docId, const std::string& answer) {
    const auto found = conversations_.find(docId);
    if (found == conversations_.end() || !found->second.choiceWaiter) return;
    // Same order as in resolveConfirm: close the question, tell the window, then let the run go
    // on, which may happen inside this call.
    auto waiter = std::exchange(found->second.choiceWaiter, std::nullopt);
    found->second.pendingChoice.reset();
    emit changed(docId);
    waiter->answer(answer);
}

void ConversationStore::expandWithAssistant(const std::string& nodeId, const std::string& label,
                                            ExpandMode mode) {
    const std::string docId = services_.documents.activeId();
    // Unlike in sendAgent, a running request is left alone and the expansion is dropped.
    if (docId.empty() || isStreaming(docId)) return;
    std::string text(mode == ExpandMode::Full ? texts::kExpandFull : texts::kExpandDirect);
    // The id goes in first, so a label that contains "{id}" stays as written.
    text = replaceAll(replaceAll(std::move(text), "{id}", nodeId), "{label}", label);
    // Thinking needs both the user's setting and a model that supports it.
    sendAgent(docId, text,
              services_.settings.thinking() && supportsThinking(services_.settings.model()));
}

// ---- The loop's context ----

AgentContext ConversationStore::contextFor(const std::shared_ptr<Request>& request) {
    // The callbacks share ownership of the request, so it lives at least as long as the run that
    // holds this context.
    AgentContext context;
    context.callModel = [this, request](const Json& messages, int round,
                                        AgentContext::Answer<ModelAnswer> answer) {
        callModel(request, messages, round, std::move(answer));
    };
    context.runTool = [this, request](const ParsedToolCall& call,
                                      AgentContext::Answer<ToolResult> answer) {
        runTool(request, call, std::move(answer));
    };
    context.isMajor = [this, docId = request->docId](const std::string& tool) {
        return isMajor(docId, tool);
    };
    context.confirm = [this, request](const ParsedToolCall& call,
                                      AgentContext::Answer<bool> answer) {
        confirm(request, call, std::move(answer));
    };
    context.onStep = [this, request](const Step& step) {
        // A step whose message is gone is dropped; the run itself goes on.
        ChatMessage* message = roundMessage(*request);
        if (!message) return;
        upsertStep(message->steps, step);
        emit changed(request->docId);
    };
    context.wait = [this](int ms, std::function<void()> then) {
        // Bound to this object, so the timer does not call back once the store is destroyed.
        QTimer::singleShot(ms, this, std::move(then));
    };
    context.finished = [this, request](std::optional<std::string> failure) {
        finish(request, failure);
    };
    context.trace = services_.trace;
    context.paceMs = services_.paceMs;
    return context;
}

void ConversationStore::finish(const std::shared_ptr<Request>& request,
                               const std::optional<std::string>& failure) {
    // The conversation may be gone by now; then just the stream is released.
    const auto found = conversations_.find(request->docId);
    if (found != conversations_.end()) {
        Conversation& conversation = found->second;
        // An outdated run must not switch off the state of a newer request: with the conversation
        // at generation 5, a run of generation 4 leaves `streaming` and the pending questions
        // alone.
        const bool current = conversation.generation == request->generation;
        // Exceptions caught by the loop arrive here and replace the last message. Model errors do
        // not: failRound has written them already and ends the round normally.
        if (failure && current && !conversation.messages.empty())
            conversation.messages.back().content = std::string(texts::kRequestFailed) + *failure;
        // Only this run's own waiting callbacks are forgotten.
        if (conversation.confirmWaiter &&
            conversation.confirmWaiter->generation == request->generation)
            conversation.confirmWaiter.reset();
        if (conversation.choiceWaiter &&
            conversation.choiceWaiter->generation == request->generation)
            conversation.choiceWaiter.reset();
        if (current) {
            conversation.streaming = false;
            conversation.pendingConfirm.reset();
            conversation.pendingChoice.reset();
        }
        emit changed(request->docId);
    }
    // Frees the stream and with it a callback that might still hold the run.
    request->stream.reset();
}

// ---- Calling the model ----

void ConversationStore::callModel(const std::shared_ptr<Request>& request, const Json& messages,
                                  int round, AgentContext::Answer<ModelAnswer> answer) {
    // An empty answer has no calls, so the loop of an outdated run ends here instead of asking the
    // model again.
    if (!isCurrent(*request)) return answer(ModelAnswer{});
    Conversation& conversation = conversationOf(request->docId);
    // The round writes to a new message of its own. Reading `clears` again ties the index to the
    // present list, even if it was cleared during the last round.
    conversation.messages.push_back(assistantMessage());
    request->clears = conversation.clears;
    request->messageIndex = conversation.messages.size() - 1;
    emit changed(request->docId);

    auto stream = std::make_shared<RoundStream>();
    stream->round = round;
    stream->answer = std::move(answer);
    request->stream = stream;
    // The previous round's channel may be delivering the event that led here:
    // it closes once that delivery is over.
    if (request->channel) QTimer::singleShot(0, this, [retired = std::move(request->channel)] {});
    // Weak, because the request owns the channel, and a strong pointer in the channel's callback
    // would keep both alive.
    std::weak_ptr<Request> weak = request;
    request->channel = std::make_shared<host::EventChannel>([this, weak, stream](Json event) {
        if (const auto live = weak.lock()) onStreamEvent(live, stream, event);
    });

    // The channel has to exist by now, since its id is passed along for the stream events. An
    // empty key is sent as null.
    const Json args{{"docId", request->docId},
                    {"provider", request->provider},
                    {"model", request->model},
                    {"baseUrl", request->baseUrl},
                    {"messages", messages},
                    {"key", request->key.empty() ? Json(nullptr) : Json(request->key)},
                    {"thinking", request->thinking},
                    {"json", false},
                    {"tools", toolSchemas()},
                    {"on", request->channel->id()}};
    // The command's own result is the fallback for a stream that did not close its round. If a
    // done or error event has answered already, all that remains is to drop the callback.
    whenReady(services_.commands.invoke("ai_chat", args), this,
              [this, request, stream](std::optional<host::CommandResult> result) {
                  if (!stream->answered && isCurrent(*request)) {
                      if (!result)
                          failRound(request, stream, "no answer");
                      else if (!result->ok)
                          failRound(request, stream,
                                    result->value.is_string() ? result->value.get<std::string>()
                                                              : result->value.dump());
                      else // the stream ended without saying so: what came is the answer
                          onStreamEvent(request, stream, Json{{"kind", "done"}});
                  }
                  // A stopped run waiting here never goes on.
                  stream->answer = nullptr;
              });
}

void ConversationStore::onStreamEvent(const std::shared_ptr<Request>& request,
                                      const std::shared_ptr<RoundStream>& stream,
                                      const Json& event) {
    // After an answer, a second done or error must not answer the loop again; events of an
    // outdated request must not touch the conversation.
    if (stream->answered || !isCurrent(*request) || !event.is_object()) return;
    const std::string kind = event.value("kind", "");
    AssistantTrace* trace = services_.trace;
    if (kind == "delta" || kind == "reasoning") {
        const std::string text = event.value("text", "");
        if (kind == "delta") {
            stream->reply += text;
            if (trace) trace->appendReply(text);
        } else {
            stream->reasoning += text;
            if (trace) trace->appendReasoning(text);
        }
        scheduleFlush(request, stream);
    } else if (kind == "tool_calls") {
        // Calls are gathered here and handed on with done, in the order they arrived; several such
        // events add up.
        for (const Json& call : event.value("calls", Json::array())) {
            RoundStream::RawCall raw{call.value("id", ""), call.value("name", ""),
                                     call.value("arguments", "")};
            if (trace) trace->toolCall(raw.name, raw.arguments);
            stream->calls.push_back(std::move(raw));
        }
    } else if (kind == "usage") {
        if (trace)
            trace->usage(event.value("prompt", std::uint64_t{0}),
                         event.value("completion", std::uint64_t{0}),
                         event.value("cached", std::uint64_t{0}));
    } else if (kind == "error") {
        const std::string message = event.value("message", "");
        if (trace) trace->error(message);
        // Ends the round without tools: calls gathered so far are not run.
        failRound(request, stream, message);
    } else if (kind == "done") {
        // Written out before the note is appended, because flush replaces the whole content with
        // the reply.
        flush(*request, *stream);
        const Json reason = event.value("finish_reason", Json());
        if (reason.is_string() && reason.get<std::string>() == "length") {
            if (trace) trace->error(texts::kTruncatedTrace);
            if (ChatMessage* message = roundMessage(*request)) {
                // The note goes into the shown message and not into stream->reply, so the history
                // this run sends back to the model lacks it.
                message->content += texts::kTruncatedNote;
                emit changed(request->docId);
            }
        }
        ModelAnswer answer{stream->reply, {}};
        for (RoundStream::RawCall& raw : stream->calls)
            answer.calls.push_back(
                parseToolCall(std::move(raw.id), std::move(raw.name), raw.arguments));
        // Done before the loop sees the calls, so that the history, the steps and the tool results
        // use the same ids.
        nameCalls(answer.calls, request->generation, stream->round);
        answerRound(stream, std::move(answer));
    }
}

void ConversationStore::answerRound(const std::shared_ptr<RoundStream>& stream,
                                    ModelAnswer answer) {
    // Set before the callback runs, so that an event arriving meanwhile finds the round closed.
    stream->answered = true;
    // Zero matches no ticket, so a flush timer still pending does nothing.
    stream->timerTicket = 0;
    // Moved out first: answering may start the next round, which drops this stream.
    auto reply = std::exchange(stream->answer, nullptr);
    if (reply) reply(std::move(answer));
}

void ConversationStore::failRound(const std::shared_ptr<Request>& request,
                                  const std::shared_ptr<RoundStream>& stream,
                                  const std::string& message) {
    // A flush after this point would overwrite the error text with the reply, so the pending timer
    // is disarmed first.
    stream->timerTicket = 0;
    if (ChatMessage* last = roundMessage(*request)) {
        last->content = std::string(texts::kRequestFailed) + message;
        emit changed(request->docId);
    }
    // Without calls the loop ends the run and reports no failure, so finish does not write over
    // the message set above.
    answerRound(stream, ModelAnswer{stream->reply, {}});
}

void ConversationStore::scheduleFlush(const std::shared_ptr<Request>& request,
                                      const std::shared_ptr<RoundStream>& stream) {
    stream->flushDue = true;
    // One timer gathers what arrives until it fires: with flushMs at 50, text at 0, 10 and 40 ms
    // gives a single flush at about 50 ms.
    if (stream->timerTicket != 0) return;
    static std::uint64_t tickets = 0;
    // Tickets start at 1 and are shared by all streams, so 0 stays free for "no timer" and an old
    // timer cannot match a newer ticket.
    const std::uint64_t ticket = ++tickets;
    stream->timerTicket = ticket;
    // Weak, so that a pending timer does not keep a finished request or round alive.
    std::weak_ptr<Request> weakRequest = request;
    std::weak_ptr<RoundStream> weakStream = stream;
    QTimer::singleShot(services_.flushMs, this, [this, weakRequest, weakStream, ticket] {
        const auto live = weakRequest.lock();
        const auto round = weakStream.lock();
        if (live && round && round->timerTicket == ticket) flush(*live, *round);
    });
}

void ConversationStore::flush(const Request& request, RoundStream& stream) {
    // Cleared even when nothing is written, so that the next text can set a new timer.
    stream.timerTicket = 0;
    if (!stream.flushDue || !isCurrent(request)) return;
    stream.flushDue = false;
    ChatMessage* message = roundMessage(request);
    if (!message) return;
    // The whole reply is written rather than the newest piece, so a flush that was skipped loses
    // no text.
    message->content = stream.reply;
    if (!stream.reasoning.empty()) message->reasoning = stream.reasoning;
    emit changed(request.docId);
}

// ---- Running tools ----

void ConversationStore::runTool(const std::shared_ptr<Request>& request, const ParsedToolCall& call,
                                AgentContext::Answer<ToolResult> answer) {
    // Tested for each call, since the user may stop the run between two calls of a round.
    if (!isCurrent(*request)) return answer(stoppedResult());
    if (call.name == "ask_user") return askUser(request, call, std::move(answer));
    if (call.name == "compute") return compute(request, std::move(answer));
    const Project document = currentDocument(*request);
    if (call.name == "get_node") return answer(nodeInfo(document, call));
    if (call.name == "get_tree") return answer(getTreeResult(document));
    // Works from the copy and returns the changed document in the result; the store receives it
    // only if the call succeeded.
    ToolResult result = applyEditTool(document, call);
    if (result.ok && result.project) {
        services_.documents.applyAgentProject(request->docId, *result.project);
        if (result.id && !services_.view.aiCameraFree())
            services_.view.requestFocusNode(*result.id, false);
    }
    // The store has the new document by now, so the loop gets just the report.
    result.project.reset();
    answer(std::move(result));
}

void ConversationStore::askUser(const std::shared_ptr<Request>& request, const ParsedToolCall& call,
                                AgentContext::Answer<ToolResult> answer) {
    const Json& args = call.args;
    // A missing argument, or arguments that are no object, give null, so the type checks below
    // cover those cases too.
    const auto argument = [&](const char* name) {
        return args.is_object() && args.contains(name) ? args[name] : Json();
    };
    const Json question = argument("question");
    std::vector<std::string> options;
    if (const Json list = argument("options"); list.is_array())
        for (const Json& option : list)
            if (option.is_string()) options.push_back(option.get<std::string>());
    // Options that are not strings were skipped; if none is left, the call fails at once instead
    // of showing a question without answers.
    if (options.empty())
        return answer(toolFailure(std::string(texts::kAskUserMissingOptions),
                                  std::string(texts::kMissingOptions)));
    Conversation& conversation = conversationOf(request->docId);
    // Several choices are allowed only for a literal true; the string "true" counts as false.
    conversation.pendingChoice = PendingChoice{
        question.is_string() ? question.get<std::string>() : std::string(texts::kDefaultQuestion),
        std::move(options), argument("multi_select") == Json(true)};
    // Kept until resolveChoice or stop calls it. The successful result is also what makes the loop
    // renew its round budget.
    conversation.choiceWaiter =
        Waiter<std::string>{request->generation, [answer = std::move(answer)](std::string choice) {
                                ToolResult result =
                                    toolSuccess(std::string(texts::kUserChose) + choice);
                                result.data = choice;
                                answer(std::move(result));
                            }};
    emit changed(request->docId);
}

void ConversationStore::compute(const std::shared_ptr<Request>& request,
                                AgentContext::Answer<ToolResult> answer) {
    // A copy travels with the callback, so that it can be compared with the document as it stands
    // when the analysis ends.
    const Project analysed = currentDocument(*request);
    whenReady(analyzeForAgent(analysed), this,
              [this, request, analysed,
               answer = std::move(answer)](std::optional<AgentAnalysis> outcome) {
                  // A missing outcome becomes an ordinary failure, so the loop still gets its
                  // answer.
                  if (!outcome)
                      outcome = AgentAnalysis{
                          analysisFailureResult({"计算未通过"}), nullptr, {"计算未通过"}};
                  // Kept only while it still describes the document shown.
                  const DocState* state = services_.documents.doc(request->docId);
                  if (state && state->project == analysed) {
                      // Stays unset on success. A failure without messages gets the general one,
                      // so that it is not stored as an empty list.
                      std::optional<std::vector<std::string>> errors;
                      if (!outcome->result)
                          errors = outcome->errors.empty() ? std::vector<std::string>{"计算未通过"}
                                                           : outcome->errors;
                      services_.documents.setAnalysis(request->docId, outcome->result, errors);
                  }
                  // The model gets the report even if the document has changed in the meantime.
                  answer(outcome->tool);
              });
}

bool ConversationStore::isMajor(const std::string& docId, const std::string& tool) const {
    // Deleting asks every time, clear_tree only if the top event has children. A missing document
    // or top node asks nothing.
    if (tool == "delete") return true;
    if (tool != "clear_tree") return false;
    const DocState* state = services_.documents.doc(docId);
    if (!state) return false;
    const Node* top = state->project.nodes.find(state->project.topEventId);
    return top && !top->children().empty(); // an empty tree is cleared without asking
}

void ConversationStore::confirm(const std::shared_ptr<Request>& request, const ParsedToolCall& call,
                                AgentContext::Answer<bool> answer) {
    // Tried out on the current document to word the question with the edit's own summary; the
    // resulting document is discarded. After a yes, runTool applies the call again to the document
    // as it is then. If the trial fails, the question uses the call's plain summary.
    const ToolResult dryRun = applyEditTool(currentDocument(*request), call);
    Conversation& conversation = conversationOf(request->docId);
    conversation.pendingConfirm = PendingConfirm{dryRun.ok ? dryRun.summary : stepSummary(call)};
    // The run rests here until resolveConfirm or stop answers.
    conversation.confirmWaiter = Waiter<bool>{request->generation, std::move(answer)};
    emit changed(request->docId);
}

} // namespace zorvi::ui::ai
