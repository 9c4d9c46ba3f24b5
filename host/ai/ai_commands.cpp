/*
 * Registers the AI commands in the command table: storing, checking and deleting provider keys,
 * and testing, listing models, chatting and cancelling. Commands that need the network first
 * resolve a key, from the argument or the secret store, and then hand it to the relay functions
 * through and_then. Waiting work is a chain of futures, so handlers return at once and copy what
 * later steps need.
 */
#include "host/ai/ai_commands.hpp"

#include "host/ai/relay.hpp"
#include "host/event_channel.hpp"

#include <QPromise>
#include <functional>

namespace zorvi::host::ai {
namespace {

using Secrets = std::shared_ptr<SecretStore>;
using Continuation = std::function<QFuture<CommandResult>(const Json& value)>;

// `first`'s failure, or the answer of `next` called with its success value.
QFuture<CommandResult> and_then(QFuture<CommandResult> first, Continuation next) {
    // QPromise can only be moved, while finish is copied into more than one continuation, so the
    // promise is held by a shared pointer. That also keeps it alive until the last step has
    // answered.
    auto promise = std::make_shared<QPromise<CommandResult>>();
    promise->start();
    auto finish = [promise](const CommandResult& result) {
        promise->addResult(result);
        promise->finish();
    };
    // With Launch::Sync the continuation runs in the thread that completes the future, or right
    // here if it is already complete.
    first.then(QtFuture::Launch::Sync, [finish, next = std::move(next)](const CommandResult& r) {
        // A failure is passed on unchanged and next is not called.
        if (!r.ok) return finish(r);
        next(r.value).then(QtFuture::Launch::Sync, finish);
    });
    return promise->future();
}

// A non-empty `key` argument, else the provider's stored key: success with the
// key, or failure "未配置 API Key" / the store's message.
QFuture<CommandResult> resolve_key(SecretStore& secrets, const std::string& provider,
                                   const std::optional<std::string>& given) {
    // An empty string counts as no key given, so the stored key is used. A non-empty one skips the
    // store altogether.
    if (given && !given->empty()) return ready(CommandResult::success(*given));
    return secrets.read(provider).then(QtFuture::Launch::Sync, [](const SecretRead& read) {
        // A stored but empty key is treated like a missing one and gives kNoKey. Only a failed
        // read leaves the switch and reports the store's own message.
        switch (read.outcome) {
        case SecretRead::Outcome::Found:
            if (!read.text.empty()) return CommandResult::success(read.text);
            [[fallthrough]];
        case SecretRead::Outcome::NotFound:
            return CommandResult::failure(std::string(kNoKey));
        case SecretRead::Outcome::Failed:
            break;
        }
        return CommandResult::failure(read.text);
    });
}

// The messages of a chat, each with a `role` and a `content` (null allowed).
Json chat_messages(const Arguments& args) {
    // Only the presence of the two fields is checked, not their types, and an empty list passes.
    const Json messages = args.any("messages");
    if (!messages.is_array()) args.fail("messages", "expected a list of messages");
    for (const Json& message : messages)
        if (!message.is_object() || !message.contains("role") || !message.contains("content"))
            args.fail("messages", "every message needs a `role` and a `content`");
    return messages;
}

// The optional holds the failure message, so an empty optional means success, answered with null.
QFuture<CommandResult> key_done(QFuture<std::optional<std::string>> done) {
    return done.then(QtFuture::Launch::Sync, [](const std::optional<std::string>& failure) {
        return failure ? CommandResult::failure(*failure) : CommandResult::success(nullptr);
    });
}

void register_key_commands(CommandTable& table, const Secrets& secrets) {
    // Each handler holds its own shared pointer, so the store lives as long as any handler that
    // may use it.
    table.add("ai_set_key", [secrets](const Arguments& args) {
        const std::string provider = args.string("provider");
        const std::string key = args.string("key"); // kept exactly as given
        return key_done(secrets->write(provider, key));
    });
    table.add("ai_key_status", [secrets](const Arguments& args) {
        return secrets->read(args.string("provider"))
            .then(QtFuture::Launch::Sync, [](const SecretRead& read) {
                // Only whether a key was found is answered, not its text. A read that failed gives
                // false, the same as a missing key.
                return CommandResult::success(read.outcome == SecretRead::Outcome::Found);
            });
    });
    // Deleting a key that is not stored fails with the store's message.
    table.add("ai_delete_key", [secrets](const Arguments& args) {
        const std::string provider = args.string("provider");
        // The read comes first so that a missing key ends in failure before remove is called. Any
        // other outcome, including a failed read, goes on to remove, whose own answer then counts.
        return and_then(
            secrets->read(provider).then(QtFuture::Launch::Sync,
                                         [](const SecretRead& read) {
                                             return read.outcome == SecretRead::Outcome::NotFound
                                                        ? CommandResult::failure(read.text)
                                                        : CommandResult::success(nullptr);
                                         }),
            [secrets, provider](const Json&) { return key_done(secrets->remove(provider)); });
    });
}

void register_network_commands(CommandTable& table, const Secrets& secrets,
                               const HttpLimits& limits) {
    table.add("ai_test", [secrets, limits](const Arguments& args) {
        const std::string provider = args.string("provider");
        const std::string model = args.string("model");
        const std::string baseUrl = args.string("baseUrl");
        const std::optional<std::string> key = args.optional_string("key");
        // The continuation may run after this handler has returned, so it captures copies of the
        // strings and limits and no reference to args.
        return and_then(
            resolve_key(*secrets, provider, key), [model, baseUrl, limits](const Json& resolved) {
                return relay_test({baseUrl, resolved.get<std::string>()}, model, limits);
            });
    });
    table.add("ai_list_models", [secrets, limits](const Arguments& args) {
        const std::string provider = args.string("provider");
        const std::string baseUrl = args.string("baseUrl");
        const std::optional<std::string> key = args.optional_string("key");
        return and_then(
            resolve_key(*secrets, provider, key), [baseUrl, limits](const Json& resolved) {
                return relay_list_models({baseUrl, resolved.get<std::string>()}, limits);
            });
    });
    table.add("ai_chat", [secrets, limits](const Arguments& args) {
        const std::string docId = args.string("docId");
        const std::string baseUrl = args.string("baseUrl");
        const std::optional<std::string> key = args.optional_string("key");
        const std::string channel = args.string("on");
        ChatOptions options;
        options.provider = args.string("provider");
        options.model = args.string("model");
        options.messages = chat_messages(args);
        options.thinking = args.boolean("thinking");
        options.json = args.boolean("json");
        options.tools = args.any("tools");
        // A new chat starts uncancelled, even when it fails before sending.
        CancelFlag cancelled = cancel_flag_reset(docId);
        // Everything the chat needs is captured by value, including the messages and the cancel
        // flag, because the relay starts only once the key is there.
        return and_then(resolve_key(*secrets, options.provider, key), [=](const Json& resolved) {
            // An event for a caller that has gone is dropped; the stream goes on.
            EventSink send = [channel](Json event) {
                EventChannel::send(channel, std::move(event));
            };
            return relay_chat({baseUrl, resolved.get<std::string>()}, options, std::move(send),
                              cancelled, limits);
        });
    });
    // Cancelling has nothing to wait for, so it is registered as a synchronous command. The answer
    // is null and does not tell whether a chat was running.
    table.add_sync("ai_cancel", [](const Arguments& args) {
        cancel_chat(args.string("docId"));
        return CommandResult::success(nullptr);
    });
}

} // namespace

// Both groups share one secret store, so a key saved by ai_set_key is the one the network commands
// find. The limits matter only to the commands that send requests.
void register_ai_commands(CommandTable& table, std::shared_ptr<SecretStore> secrets,
                          HttpLimits limits) {
    register_key_commands(table, secrets);
    register_network_commands(table, secrets, limits);
}

} // namespace zorvi::host::ai
