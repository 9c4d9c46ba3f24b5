/*
 * Builds scripted model replies and plays them through the host's command table. The event
 * builders make the JSON events, a FakeReply joins them with the way the command ends, and the
 * ai_chat handler takes the front reply for each call. All events are sent before the command's
 * future finishes. The handlers keep a pointer to their FakeChat, so it must stay in place for as
 * long as the commands can be invoked.
 */
#pragma once
// The host's ai_chat and ai_cancel as test doubles: each chat call records
// its arguments and plays the next scripted reply into the caller's event
// channel through the event loop, as the relay does; a held reply waits for
// release().

#include "host/command_table.hpp"
#include "host/event_channel.hpp"

#include <QPromise>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zorvi::ui::ai::testing {

using host::Json;

inline Json deltaEvent(std::string text) {
    return {{"kind", "delta"}, {"text", std::move(text)}};
}
inline Json reasoningEvent(std::string text) {
    return {{"kind", "reasoning"}, {"text", std::move(text)}};
}
// Without a reason, finish_reason is sent as null and not left out.
inline Json doneEvent(std::optional<std::string> reason = std::nullopt) {
    return {{"kind", "done"}, {"finish_reason", reason ? Json(*reason) : Json()}};
}
inline Json errorEvent(std::string message) {
    return {{"kind", "error"}, {"message", std::move(message)}};
}

struct FakeCall {
    // May be empty or repeated, to test how the receiver names such calls.
    std::string id;
    std::string name;
    // JSON text, not an object, and empty for a tool called without arguments.
    std::string arguments;
};

inline Json toolCallsEvent(const std::vector<FakeCall>& calls) {
    Json list = Json::array();
    for (const FakeCall& call : calls)
        list.push_back({{"id", call.id}, {"name", call.name}, {"arguments", call.arguments}});
    return {{"kind", "tool_calls"}, {"calls", std::move(list)}};
}

struct FakeReply {
    std::vector<Json> events;
    std::optional<std::string> failure; // the command fails with this text
    // Keeps the whole reply back, its result included, until release().
    bool hold = false;
};

inline FakeReply textReply(std::string text) {
    return {{deltaEvent(std::move(text)), doneEvent()}, std::nullopt, false};
}
// Sends a delta event even when the text is empty.
inline FakeReply callsReply(const std::vector<FakeCall>& calls, std::string text = {}) {
    return {{deltaEvent(std::move(text)), toolCallsEvent(calls), doneEvent()}, std::nullopt, false};
}

struct FakeChat {
    std::deque<FakeReply> replies; // beyond them every call answers "好的"
    std::vector<Json> requests;
    std::vector<std::string> cancels;

    void install(host::CommandTable& commands) {
        commands.add("ai_chat", [this](const host::Arguments& args) {
            Json request = Json::object();
            for (const char* name : {"docId", "provider", "model", "baseUrl", "messages", "key",
                                     "thinking", "json", "tools"})
                request[name] = args.any(name);
            // Recorded before a reply is chosen, so requests also counts the calls that get the
            // default answer.
            requests.push_back(request);
            FakeReply reply = textReply("好的");
            if (!replies.empty()) {
                reply = std::move(replies.front());
                replies.pop_front();
            }
            // QPromise can only be moved, while std::function needs a copyable callable, hence the
            // shared pointer.
            auto promise = std::make_shared<QPromise<host::CommandResult>>();
            promise->start();
            // Takes its own copies of the channel name and the reply, because it runs after this
            // handler has returned.
            auto play = [promise, channel = args.string("on"), reply] {
                for (const Json& event : reply.events) host::EventChannel::send(channel, event);
                promise->addResult(reply.failure ? host::CommandResult::failure(*reply.failure)
                                                 : host::CommandResult::success(nullptr));
                promise->finish();
            };
            if (reply.hold)
                held.push_back(play);
            else
                QTimer::singleShot(0, play);
            return promise->future();
        });
        commands.add_sync("ai_cancel", [this](const host::Arguments& args) {
            // Only records the call. A held reply stays held, so a test can still release a stream
            // that comes after its cancellation.
            cancels.push_back(args.string("docId"));
            return host::CommandResult::success(nullptr);
        });
    }

    // Plays the held replies now.
    void release() {
        // Takes the list out first, so a reply that becomes held while these play waits for the
        // next release() and does not change the vector being walked.
        auto plays = std::exchange(held, {});
        for (auto& play : plays) play();
    }

    // The messages of the n-th request.
    const Json& messages(std::size_t n) const { return requests.at(n)["messages"]; }

private:
    std::vector<std::function<void()>> held;
};

} // namespace zorvi::ui::ai::testing
