#pragma once
// The answer to one command call.

#include <QFuture>
#include <nlohmann/json.hpp>

namespace zorvi::host {

using Json = nlohmann::ordered_json;

// A success value, or a failure value: a message string for every command except
// `analyze_tree`, which fails with an array of validation errors.
struct CommandResult {
    bool ok = false;
    Json value;

    static CommandResult success(Json value) { return {true, std::move(value)}; }
    static CommandResult failure(Json value) { return {false, std::move(value)}; }
};

// An answer that is known at once, for synchronous handlers and early failures.
QFuture<CommandResult> ready(CommandResult result);

} // namespace zorvi::host
