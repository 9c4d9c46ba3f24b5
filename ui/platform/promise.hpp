#pragma once
// Futures the stores' actions return and answer later, from a continuation.

#include <QFuture>
#include <QPromise>
#include <memory>
#include <type_traits>
#include <utility>

namespace zorvi::ui {

// Shared: the continuations that answer it outlive the call that made it.
template <typename T> std::shared_ptr<QPromise<T>> startedPromise() {
    auto promise = std::make_shared<QPromise<T>>();
    promise->start();
    return promise;
}

// The promise's one result; it is finished afterwards.
template <typename T> void answer(QPromise<T>& promise, std::type_identity_t<T> value) {
    promise.addResult(std::move(value));
    promise.finish();
}

template <typename T> QFuture<T> readyFuture(T value) {
    auto promise = startedPromise<T>();
    answer(*promise, std::move(value));
    return promise->future();
}

inline QFuture<void> readyFuture() {
    QPromise<void> promise;
    promise.start();
    promise.finish();
    return promise.future();
}

} // namespace zorvi::ui
