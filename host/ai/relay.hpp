#pragma once
// The relay's three network calls, once the key is known: a streamed chat, a
// connection test and the model list. Each answers through a future on the
// calling thread's event loop and never blocks it.

#include "host/ai/cancel_registry.hpp"
#include "host/ai/chat_request.hpp"
#include "host/ai/http_exchange.hpp"
#include "host/command_result.hpp"

#include <QFuture>
#include <functional>
#include <string>

namespace zorvi::host::ai {

struct RelayTarget {
    std::string baseUrl;
    std::string key;
};

// The body of an error answer is kept up to this size, then cut with "…".
inline constexpr std::size_t kMaxErrorBodyBytes = 1024 * 1024;

using EventSink = std::function<void(Json event)>;

// Null once the stream is over, whatever events it carried (an error status is
// an "error" event); a failure for a bad base URL, a transport failure, a time
// limit or a read failure. A set cancel flag ends it quietly at the next chunk.
QFuture<CommandResult> relay_chat(const RelayTarget& target, const ChatOptions& options,
                                  EventSink send, CancelFlag cancelled, const HttpLimits& limits);
// Null when the service takes a one-token request; "接口返回 {status}" otherwise.
QFuture<CommandResult> relay_test(const RelayTarget& target, const std::string& model,
                                  const HttpLimits& limits);
// The service's chat models, filtered and sorted.
QFuture<CommandResult> relay_list_models(const RelayTarget& target, const HttpLimits& limits);

} // namespace zorvi::host::ai
