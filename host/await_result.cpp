#include "host/await_result.hpp"

#include <QEventLoop>
#include <QFutureWatcher>

namespace zorvi::host {

CommandResult await_result(const QFuture<CommandResult>& future) {
    if (!future.isFinished()) {
        QEventLoop loop;
        QFutureWatcher<CommandResult> watcher;
        QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
        // A future that finishes between the check and here is still reported.
        watcher.setFuture(future);
        loop.exec();
    }
    if (future.resultCount() == 0)
        return CommandResult::failure("the command ended without an answer");
    return future.result();
}

} // namespace zorvi::host
