#include "host/large_stack.hpp"

#include <QPromise>
#include <QThread>
#include <exception>
#include <memory>
#include <string>

namespace zorvi::host {
namespace {

CommandResult run_guarded(const std::function<CommandResult()>& job) {
    try {
        return job();
    } catch (const std::exception& error) {
        return CommandResult::failure(std::string("the worker thread failed: ") + error.what());
    } catch (...) {
        return CommandResult::failure("the worker thread failed with an unknown exception");
    }
}

} // namespace

QFuture<CommandResult> run_on_large_stack(std::function<CommandResult()> job,
                                          std::uint32_t stack_size) {
    auto promise = std::make_shared<QPromise<CommandResult>>();
    promise->start();
    QFuture<CommandResult> future = promise->future();

    auto outcome = std::make_shared<CommandResult>();
    QThread* thread =
        QThread::create([outcome, job = std::move(job)] { *outcome = run_guarded(job); });
    thread->setStackSize(stack_size);
    // Answered on the calling thread after the worker's job has ended and the thread is
    // joined, so a program may exit as soon as it has the answer.
    QObject::connect(thread, &QThread::finished, thread, [thread, outcome, promise] {
        thread->wait();
        promise->addResult(std::move(*outcome));
        promise->finish();
        thread->deleteLater();
    });
    thread->start();
    // A thread that could not be created (no memory for its stack, too many threads,
    // a stack size the system refuses) is neither running nor finished.
    if (!thread->isRunning() && !thread->isFinished()) {
        delete thread;
        promise->addResult(CommandResult::failure("the worker thread could not be started"));
        promise->finish();
    }
    return future;
}

} // namespace zorvi::host
