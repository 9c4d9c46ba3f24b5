/*
 * Maps command names to handlers and turns each failed call into an answer. Synchronous handlers
 * are wrapped to return a finished future, so `invoke` treats both kinds alike.
 */
#include "host/command_table.hpp"

#include <stdexcept>

namespace zorvi::host {

void CommandTable::add(std::string name, Handler handler) {
    // `emplace` keeps the existing handler on a duplicate, and `it` then points to that entry,
    // whose key is still intact for the message.
    const auto [it, inserted] = handlers_.emplace(std::move(name), std::move(handler));
    if (!inserted) throw std::logic_error("command registered twice: " + it->first);
}

void CommandTable::add_sync(std::string name, SyncHandler handler) {
    add(std::move(name),
        [handler = std::move(handler)](const Arguments& args) { return ready(handler(args)); });
}

QFuture<CommandResult> CommandTable::invoke(std::string_view name, const Json& args) const {
    const auto it = handlers_.find(name);
    if (it == handlers_.end()) {
        return ready(CommandResult::failure("unknown command: " + std::string(name)));
    }
    const std::string prefix = "command " + it->first + ": ";
    if (!args.is_object()) {
        return ready(CommandResult::failure(prefix + "arguments must be a JSON object"));
    }
    // A failing command must never take the host down with it.
    try {
        // The catches cover only what is thrown before the handler returns its future; later
        // failures have to arrive through the future.
        return it->second(Arguments(it->first, args));
    } catch (const ArgumentError& error) {
        // Must come before the `std::exception` case: this message already names the command, and
        // the prefix would repeat it.
        return ready(CommandResult::failure(error.what()));
    } catch (const std::exception& error) {
        return ready(CommandResult::failure(prefix + error.what()));
    } catch (...) {
        return ready(CommandResult::failure(prefix + "unknown error"));
    }
}

std::vector<std::string> CommandTable::names() const {
    std::vector<std::string> names;
    names.reserve(handlers_.size());
    // The map is ordered, so the names come out sorted.
    for (const auto& [name, handler] : handlers_)
        names.push_back(name);
    return names;
}

} // namespace zorvi::host
