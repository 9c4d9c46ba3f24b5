/*
 * Turns typed calls into host commands by name and maps each CommandResult to a plain value. Each
 * function builds its JSON arguments, invokes the command and chains a continuation on the
 * returned future. A failure reported by the host therefore arrives as a value, such as false, a
 * message or an empty optional, and not as an exception.
 */
#include "ui/ai/ai_commands.hpp"

namespace zorvi::ui::ai {
namespace {

using host::CommandResult;
using host::Json;

Json keyArgument(const std::string& key) {
    return key.empty() ? Json(nullptr) : Json(key);
}

CommandOutcome outcomeOf(const CommandResult& result) {
    if (result.ok) return {true, {}};
    // A string is taken bare, without JSON quotes. Other values are written out as JSON, so a
    // failure with a null value reads "null".
    return {false,
            result.value.is_string() ? result.value.get<std::string>() : result.value.dump()};
}

QFuture<CommandOutcome> outcome(QFuture<CommandResult> answer) {
    // No context object is given, so the continuation may run on whichever thread finishes the
    // future. It should therefore use only its argument.
    return answer.then([](const CommandResult& result) { return outcomeOf(result); });
}

} // namespace

QFuture<bool> keyStatus(const host::CommandTable& commands, const std::string& provider) {
    return commands.invoke("ai_key_status", Json{{"provider", provider}})
        .then([](const CommandResult& result) {
            // The type is checked before get<bool>(), which would throw on a value of another
            // kind.
            return result.ok && result.value.is_boolean() && result.value.get<bool>();
        });
}

QFuture<CommandOutcome> setKey(const host::CommandTable& commands, const std::string& provider,
                               const std::string& key) {
    // The key goes as it is, without keyArgument(), so an empty one is sent as an empty string and
    // not as null.
    return outcome(commands.invoke("ai_set_key", Json{{"provider", provider}, {"key", key}}));
}

QFuture<CommandOutcome> testConnection(const host::CommandTable& commands,
                                       const std::string& provider, const std::string& model,
                                       const std::string& baseUrl, const std::string& key) {
    return outcome(commands.invoke("ai_test", Json{{"provider", provider},
                                                   {"model", model},
                                                   {"baseUrl", baseUrl},
                                                   {"key", keyArgument(key)}}));
}

QFuture<std::optional<std::vector<std::string>>> listModels(const host::CommandTable& commands,
                                                            const std::string& provider,
                                                            const std::string& baseUrl,
                                                            const std::string& key) {
    return commands
        .invoke("ai_list_models",
                Json{{"provider", provider}, {"baseUrl", baseUrl}, {"key", keyArgument(key)}})
        .then([](const CommandResult& result) -> std::optional<std::vector<std::string>> {
            // An empty array passes this check and gives an empty list, which callers can tell
            // from the nullopt of a failure.
            if (!result.ok || !result.value.is_array()) return std::nullopt;
            std::vector<std::string> models;
            // Entries that are not strings are skipped: ["a", 3, "b"] gives two models.
            for (const Json& id : result.value)
                if (id.is_string()) models.push_back(id.get<std::string>());
            return models;
        });
}

QFuture<CommandOutcome> openUrl(const host::CommandTable& commands, const std::string& url) {
    return outcome(commands.invoke("open_url", Json{{"url", url}}));
}

} // namespace zorvi::ui::ai
