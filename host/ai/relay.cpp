/*
 * Runs the relay's three HTTP calls on HttpExchange and answers each through a promise that its
 * handlers share. A call checks the base URL, sets the status, chunk, end and failure handlers and
 * starts the exchange. A handler that answers early also returns false, and the code relies on no
 * later handler answering again. The chat passes chunks to a ChatStream and sends its events on as
 * they come, or gathers the body of an error status into one event; the model list is gathered
 * whole and parsed at the end.
 */
#include "host/ai/relay.hpp"

#include "host/ai/chat_stream.hpp"
#include "host/ai/http_status.hpp"
#include "host/ai/utf8_drain.hpp"
#include "zorvi/engine/json_reading.hpp"

#include <QPromise>
#include <memory>

namespace zorvi::host::ai {
namespace {

using Promise = std::shared_ptr<QPromise<CommandResult>>;

Promise newPromise() {
    auto promise = std::make_shared<QPromise<CommandResult>>();
    promise->start();
    return promise;
}

// The result has to go in before finish(), as a finished promise takes no more results.
void answer(const Promise& promise, CommandResult result) {
    promise->addResult(std::move(result));
    promise->finish();
}

// A model list is plain JSON; a bigger answer is not one.
constexpr std::size_t kMaxModelListBytes = 16 * 1024 * 1024;

// The whole 2xx range: 200 and 204 pass, 304 does not.
bool success(int status) {
    return status >= 200 && status < 300;
}

// `total` differs by call, chatTotal for a streamed chat and shortTotal for the other two, while
// the connect limit is the same for all three.
HttpRequest request(const RelayTarget& target, QByteArray method, std::string_view path,
                    QByteArray body, std::chrono::milliseconds total, const HttpLimits& limits) {
    return {
        std::move(method), request_url(target.baseUrl, path), target.key, std::move(body), total,
        limits.connect};
}

// A response body kept up to a bound; the text decoded with U+FFFD for
// invalid bytes.
struct BoundedBody {
    explicit BoundedBody(std::size_t bound)
        : limit(bound) {}

    std::size_t limit;
    std::string bytes;
    bool cut = false;

    // False once the bound is reached: the rest is not kept.
    bool add(const QByteArray& chunk) {
        // `bytes` never grows past `limit`, so this cannot wrap. With a limit of 10 and 8 bytes
        // held, room is 2: a chunk of 5 keeps 2 and sets `cut`, while a chunk of 2 just fits and
        // returns true.
        const std::size_t room = limit - bytes.size();
        bytes.append(chunk.constData(), std::min(room, static_cast<std::size_t>(chunk.size())));
        cut = static_cast<std::size_t>(chunk.size()) > room;
        return !cut;
    }
    // Decodes only here, over the joined bytes, so a character split between two chunks still
    // comes out whole.
    std::string text() const {
        std::string pending, decoded;
        drain_utf8(pending, bytes, decoded);
        if (!pending.empty()) decoded += "\xEF\xBF\xBD"; // a sequence the bound cut
        return cut ? decoded + "…" : decoded;
    }
};

} // namespace

QFuture<CommandResult> relay_chat(const RelayTarget& target, const ChatOptions& options,
                                  EventSink send, CancelFlag cancelled, const HttpLimits& limits) {
    if (auto error = validate_base_url(target.baseUrl))
        return ready(CommandResult::failure(*error));
    Promise promise = newPromise();
    // Shared by the handlers, which outlive this function. An errorStatus, set for a status
    // outside 2xx, switches the chunk and end handlers from streaming to collecting the error
    // body.
    struct Call {
        ChatStream stream;
        std::optional<int> errorStatus;
        BoundedBody errorBody{kMaxErrorBodyBytes};
    };
    auto call = std::make_shared<Call>();
    const auto sendAll = [send](std::vector<Json> events) {
        for (Json& e : events) send(std::move(e));
    };
    // Needs errorStatus to be set. The event goes out before the answer, and the command itself
    // succeeds, because the error has already been told as an event.
    const auto finishError = [call, send, promise] {
        send(event::error("接口 " + status_text(*call->errorStatus) + "：" +
                          call->errorBody.text()));
        answer(promise, CommandResult::success(nullptr));
    };
    HttpExchange::Handlers handlers;
    handlers.status = [call](int status) {
        // Goes on even after an error status, since its body becomes part of the message.
        if (!success(status)) call->errorStatus = status;
        return true;
    };
    handlers.chunk = [call, cancelled, promise, sendAll, finishError](const QByteArray& chunk) {
        // Looked at before anything else, so a cancelled chat sends no further event, not even an
        // error, and this chunk is dropped.
        if (cancelled->load()) {
            answer(promise, CommandResult::success(nullptr));
            return false;
        }
        if (call->errorStatus) {
            if (call->errorBody.add(chunk)) return true;
            finishError();
            return false;
        }
        sendAll(call->stream.feed(std::string_view(chunk.constData(), chunk.size())));
        // Any state but Reading means that the stream is over. Its last events were sent just
        // above, so the answer need not wait for the connection to close.
        if (call->stream.state() == ChatStream::State::Reading) return true;
        answer(promise, CommandResult::success(nullptr));
        return false;
    };
    handlers.end = [call, cancelled, promise, sendAll, finishError] {
        if (cancelled->load()) return answer(promise, CommandResult::success(nullptr));
        if (call->errorStatus) return finishError();
        // Reached when the body ends while the stream is still Reading; finish() gives the events
        // that are left.
        sendAll(call->stream.finish());
        answer(promise, CommandResult::success(nullptr));
    };
    // A transport failure after a cancel counts as the quiet end the caller asked for.
    handlers.failure = [cancelled, promise](const std::string& message) {
        answer(promise, cancelled->load() ? CommandResult::success(nullptr)
                                          : CommandResult::failure(message));
    };
    HttpExchange::start(request(target, "POST", "/chat/completions",
                                QByteArray::fromStdString(build_chat_body(options)),
                                limits.chatTotal, limits),
                        std::move(handlers));
    return promise->future();
}

QFuture<CommandResult> relay_test(const RelayTarget& target, const std::string& model,
                                  const HttpLimits& limits) {
    if (auto error = validate_base_url(target.baseUrl))
        return ready(CommandResult::failure(*error));
    Promise promise = newPromise();
    HttpExchange::Handlers handlers;
    // The status alone decides the test, so it answers here.
    handlers.status = [promise](int status) {
        answer(promise, success(status)
                            ? CommandResult::success(nullptr)
                            : CommandResult::failure("接口返回 " + status_text(status)));
        return false; // the body is not read
    };
    handlers.chunk = [](const QByteArray&) { return false; };
    handlers.end = [promise] { answer(promise, CommandResult::success(nullptr)); };
    handlers.failure = [promise](const std::string& message) {
        answer(promise, CommandResult::failure(message));
    };
    HttpExchange::start(request(target, "POST", "/chat/completions",
                                QByteArray::fromStdString(build_test_body(model)),
                                limits.shortTotal, limits),
                        std::move(handlers));
    return promise->future();
}

QFuture<CommandResult> relay_list_models(const RelayTarget& target, const HttpLimits& limits) {
    if (auto error = validate_base_url(target.baseUrl))
        return ready(CommandResult::failure(*error));
    Promise promise = newPromise();
    auto body = std::make_shared<BoundedBody>(kMaxModelListBytes);
    HttpExchange::Handlers handlers;
    handlers.status = [promise](int status) {
        // Unlike the chat, an error status ends the call at once and its body is not read.
        if (success(status)) return true;
        answer(promise, CommandResult::failure("接口返回 " + status_text(status)));
        return false;
    };
    handlers.chunk = [body, promise](const QByteArray& chunk) {
        if (body->add(chunk)) return true;
        answer(promise, CommandResult::failure("模型列表过大"));
        return false;
    };
    handlers.end = [body, promise] {
        // The body is already bounded by kMaxModelListBytes, so only the depth can refuse it.
        if (engine::json_text_refusal(body->bytes))
            return answer(promise, CommandResult::failure("模型列表嵌套过深"));
        // Json::parse throws on broken text; the exception becomes the call's failure instead of
        // leaving the handler.
        try {
            const Json models = chat_models(Json::parse(body->bytes));
            answer(promise, CommandResult::success(models));
        } catch (const Json::exception& error) {
            answer(promise, CommandResult::failure(error.what()));
        }
    };
    handlers.failure = [promise](const std::string& message) {
        answer(promise, CommandResult::failure(message));
    };
    HttpExchange::start(request(target, "GET", "/models", {}, limits.shortTotal, limits),
                        std::move(handlers));
    return promise->future();
}

} // namespace zorvi::host::ai
