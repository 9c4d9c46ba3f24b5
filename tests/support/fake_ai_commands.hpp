#pragma once
// The host's AI commands as test doubles: each call's arguments are recorded,
// and each answers what the test scripted, through the event loop as the real
// network commands do (or at once, as the real keychain commands do).

#include "host/command_table.hpp"

#include <QCoreApplication>
#include <QPromise>
#include <QTimer>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zorvi::ui::testing {

struct FakeAiCommands {
    struct Call {
        std::string name;
        host::Json args;
    };
    std::vector<Call> calls;

    // Key status per provider; a provider listed in `keyStatusFails` fails.
    std::map<std::string, bool> storedKeys;
    std::vector<std::string> keyStatusFails;
    // The models each provider's service lists; a missing provider fails with
    // "未配置 API Key".
    std::map<std::string, std::vector<std::string>> serviceModels;
    // Failure texts, or none for success.
    std::optional<std::string> setKeyFailure;
    std::optional<std::string> testFailure;
    std::optional<std::string> openUrlFailure;
    // Held answers of ai_test and ai_list_models, released by release().
    bool holdNetwork = false;

    host::CommandTable table() {
        host::CommandTable commands;
        commands.add("ai_key_status", [this](const host::Arguments& args) {
            record("ai_key_status", args, {"provider"});
            const std::string provider = args.string("provider");
            for (const std::string& failing : keyStatusFails)
                if (failing == provider)
                    return host::ready(host::CommandResult::failure("keychain unavailable"));
            const auto it = storedKeys.find(provider);
            return host::ready(host::CommandResult::success(it != storedKeys.end() && it->second));
        });
        commands.add("ai_set_key", [this](const host::Arguments& args) {
            record("ai_set_key", args, {"provider", "key"});
            if (setKeyFailure) return host::ready(host::CommandResult::failure(*setKeyFailure));
            storedKeys[args.string("provider")] = true;
            return host::ready(host::CommandResult::success(nullptr));
        });
        commands.add("ai_list_models", [this](const host::Arguments& args) {
            record("ai_list_models", args, {"provider", "baseUrl", "key"});
            const auto it = serviceModels.find(args.string("provider"));
            if (it == serviceModels.end())
                return later(host::CommandResult::failure("未配置 API Key"));
            return later(host::CommandResult::success(host::Json(it->second)));
        });
        commands.add("ai_test", [this](const host::Arguments& args) {
            record("ai_test", args, {"provider", "model", "baseUrl", "key"});
            return later(testFailure ? host::CommandResult::failure(*testFailure)
                                     : host::CommandResult::success(nullptr));
        });
        commands.add("open_url", [this](const host::Arguments& args) {
            record("open_url", args, {"url"});
            return host::ready(openUrlFailure ? host::CommandResult::failure(*openUrlFailure)
                                              : host::CommandResult::success(nullptr));
        });
        return commands;
    }

    // The recorded calls of one command, in order.
    std::vector<host::Json> argsOf(const std::string& name) const {
        std::vector<host::Json> found;
        for (const Call& call : calls)
            if (call.name == name) found.push_back(call.args);
        return found;
    }

    // Answers every held call, in order.
    void release() {
        while (!held.empty()) {
            auto [promise, result] = held.front();
            held.pop_front();
            promise->addResult(result);
            promise->finish();
        }
    }

private:
    using Promise = std::shared_ptr<QPromise<host::CommandResult>>;
    std::deque<std::pair<Promise, host::CommandResult>> held;

    // The command's arguments by name; an absent one reads as null.
    void record(const std::string& name, const host::Arguments& args,
                std::initializer_list<const char*> names) {
        host::Json copy = host::Json::object();
        for (const char* key : names) copy[key] = args.any(key);
        calls.push_back({name, copy});
    }

    QFuture<host::CommandResult> later(host::CommandResult result) {
        auto promise = std::make_shared<QPromise<host::CommandResult>>();
        promise->start();
        if (holdNetwork) {
            held.emplace_back(promise, std::move(result));
        } else {
            QTimer::singleShot(0, [promise, result] {
                promise->addResult(result);
                promise->finish();
            });
        }
        return promise->future();
    }
};

// Runs the event loop until the answers queued so far, and what they queue in
// turn, have been delivered, and objects closed for deletion are gone.
inline void drainEvents() {
    for (int round = 0; round < 8; ++round) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace zorvi::ui::testing
