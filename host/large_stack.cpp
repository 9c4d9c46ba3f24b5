#include "host/large_stack.hpp"

#include <QThread>

namespace zorvi::host {
namespace detail {

bool start_on_large_stack(std::function<void()> work, std::function<void()> done,
                          std::uint32_t stack_size) {
    QThread* thread = QThread::create(std::move(work));
    thread->setStackSize(stack_size);
    // Answered on the calling thread after the worker's job has ended and the thread is
    // joined, so a program may exit as soon as it has the answer.
    QObject::connect(thread, &QThread::finished, thread, [thread, done = std::move(done)] {
        thread->wait();
        done();
        thread->deleteLater();
    });
    thread->start();
    // A thread that could not be created (no memory for its stack, too many threads,
    // a stack size the system refuses) is neither running nor finished.
    if (!thread->isRunning() && !thread->isFinished()) {
        delete thread;
        return false;
    }
    return true;
}

} // namespace detail

QFuture<CommandResult> run_on_large_stack(std::function<CommandResult()> job,
                                          std::uint32_t stack_size) {
    return run_on_large_stack<CommandResult>(
        std::move(job), [](std::string message) { return CommandResult::failure(message); },
        stack_size);
}

} // namespace zorvi::host
