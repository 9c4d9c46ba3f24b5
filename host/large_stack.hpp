#pragma once
// Running deep recursion (the analysis) on a thread of its own with a large stack.

#include "host/command_result.hpp"
#include "host/machine.hpp"

#include <QFuture>
#include <QPromise>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace zorvi::host {

namespace detail {
// Runs `work` on a new thread with a `stack_size`-byte stack; `done` runs on the
// calling thread, through its event loop, after the worker has been joined.
// Returns false (and runs nothing) when the thread cannot be started.
bool start_on_large_stack(std::function<void()> work, std::function<void()> done,
                          std::uint32_t stack_size);
} // namespace detail

// Starts `job` on a new thread with a large stack and returns at once. The outcome is
// the job's result; if the thread cannot start or the job throws, it is `failure`
// applied to a message. The outcome is delivered through the calling thread's event
// loop after the worker has been joined: that loop must run (never block on the
// future there).
template <typename T>
QFuture<T> run_on_large_stack(std::function<T()> job, std::function<T(std::string)> failure,
                              std::uint32_t stack_size = large_stack_size) {
    auto promise = std::make_shared<QPromise<T>>();
    promise->start();
    QFuture<T> future = promise->future();
    auto outcome = std::make_shared<std::optional<T>>();
    auto work = [outcome, failure, job = std::move(job)] {
        const std::string error = detail::run_guarded([&] { outcome->emplace(job()); });
        if (!error.empty()) outcome->emplace(failure(error));
    };
    auto done = [outcome, promise] {
        promise->addResult(std::move(**outcome));
        promise->finish();
    };
    if (!detail::start_on_large_stack(std::move(work), std::move(done), stack_size)) {
        promise->addResult(failure("the worker thread could not be started"));
        promise->finish();
    }
    return future;
}

// A command's work: failures become message strings.
QFuture<CommandResult> run_on_large_stack(std::function<CommandResult()> job,
                                          std::uint32_t stack_size = large_stack_size);

} // namespace zorvi::host
