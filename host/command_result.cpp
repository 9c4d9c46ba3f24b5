/*
 * Builds a future that is already finished with its one result, so waiting on it returns at once.
 */
#include "host/command_result.hpp"

#include <QPromise>

namespace zorvi::host {

QFuture<CommandResult> ready(CommandResult result) {
    QPromise<CommandResult> promise;
    promise.start();
    promise.addResult(std::move(result));
    promise.finish();
    return promise.future();
}

} // namespace zorvi::host
