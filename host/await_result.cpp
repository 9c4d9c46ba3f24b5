/*
 * Waits for a command's future and turns a missing answer into a failure, so callers get a
 * `CommandResult` either way.
 */
#include "host/await_result.hpp"

namespace zorvi::host {

CommandResult await_result(const QFuture<CommandResult>& future) {
    if (auto result = await_future(future)) return std::move(*result);
    return CommandResult::failure("the command ended without an answer");
}

} // namespace zorvi::host
