#pragma once
// Waiting for a command's answer in a program without a window (CLI, tests).

#include "host/command_result.hpp"

#include <QEventLoop>
#include <QFutureWatcher>
#include <optional>

namespace zorvi::host {

// Runs the calling thread's event loop until `future` has finished, so that work it
// queued on this thread (thread clean-up, network replies) keeps going. Needs a
// QCoreApplication.
template <typename T> void wait_until_finished(const QFuture<T>& future) {
    if (future.isFinished()) return;
    QEventLoop loop;
    QFutureWatcher<T> watcher;
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    // A future that finishes between the check and here is still reported.
    watcher.setFuture(future);
    loop.exec();
}

// As above, with the answer; none when the future ended without one. The
// answer is moved out, not copied: an analysis result can be large.
template <typename T> std::optional<T> await_future(QFuture<T> future) {
    wait_until_finished(future);
    if (future.resultCount() == 0) return std::nullopt;
    return future.takeResult();
}

// As above for a command: a future that ends without an answer gives a failure message.
CommandResult await_result(const QFuture<CommandResult>& future);

} // namespace zorvi::host
