#pragma once
// Continuations on the calling thread's event loop, for the stores' actions.

#include <QFutureWatcher>
#include <QObject>
#include <optional>
#include <utility>

namespace zorvi::ui {

// Calls `then` with the future's answer, or none when it ended without one, once
// the calling thread's event loop sees it finished. With a `context` the call is
// dropped when the context is destroyed first.
template <typename T, typename F>
void whenReady(const QFuture<T>& future, QObject* context, F then) {
    auto* watcher = new QFutureWatcher<T>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
                     [watcher, then = std::move(then)]() mutable {
                         std::optional<T> answer;
                         if (watcher->future().resultCount() > 0) answer = watcher->result();
                         watcher->deleteLater();
                         then(std::move(answer));
                     });
    watcher->setFuture(future);
}

} // namespace zorvi::ui
