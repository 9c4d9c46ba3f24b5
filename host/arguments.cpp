/*
 * Looks up arguments by name and checks their JSON type before converting them. Every fault goes
 * through `fail`, which throws, so a getter that returns has a usable value.
 */
#include "host/arguments.hpp"

namespace zorvi::host {

std::string Arguments::string(std::string_view name) const {
    const Json& value = require(name);
    if (!value.is_string()) fail(name, "expected a string");
    return value.get<std::string>();
}

std::optional<std::string> Arguments::optional_string(std::string_view name) const {
    const Json* value = find(name);
    // An explicit null counts as absent here, whereas `string` rejects it as the wrong type.
    if (value == nullptr || value->is_null()) return std::nullopt;
    if (!value->is_string()) fail(name, "expected a string or null");
    return value->get<std::string>();
}

bool Arguments::boolean(std::string_view name) const {
    const Json& value = require(name);
    if (!value.is_boolean()) fail(name, "expected a boolean");
    return value.get<bool>();
}

// Returns a reference into the caller's JSON, without a copy, so it must not outlive the call.
const Json& Arguments::object(std::string_view name) const {
    const Json& value = require(name);
    if (!value.is_object()) fail(name, "expected an object");
    return value;
}

Json Arguments::any(std::string_view name) const {
    const Json* value = find(name);
    return value == nullptr ? Json() : *value;
}

void Arguments::fail(std::string_view name, std::string_view fault) const {
    std::string message = "command ";
    // With no `tree` given, the text reads: command analyze_tree: argument `tree`: missing.
    message.append(command_).append(": argument `").append(name).append("`: ").append(fault);
    throw ArgumentError(message);
}

const Json* Arguments::find(std::string_view name) const {
    const auto it = object_.find(name);
    return it == object_.end() ? nullptr : &*it;
}

const Json& Arguments::require(std::string_view name) const {
    const Json* value = find(name);
    // Tests presence only; a null value passes and is left to the getter's type check.
    if (value == nullptr) fail(name, "missing");
    return *value;
}

} // namespace zorvi::host
