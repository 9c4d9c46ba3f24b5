/*
 * Tests running a job on a separate thread with a 256 MiB stack, in two forms. run_on_large_stack
 * returns a future of a CommandResult, and run_on_large_stack_and_wait blocks and returns an error
 * text that is empty on success. Both must turn an exception from the job, or a thread that cannot
 * start, into a message. Jobs capture locals of the test by reference in several places, which
 * holds up because the test waits for the job before those locals go away.
 */
#include "host/await_result.hpp"
#include "host/large_stack.hpp"

#include <QThread>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <new>
#include <pthread.h>
#include <semaphore>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using zorvi::host::await_result;
using zorvi::host::CommandResult;
using zorvi::host::Json;
using zorvi::host::run_on_large_stack;

TEST(LargeStack, JobRunsOnItsOwnThreadWithA256MiBStack) {
    // Taken outside the job, because currentThread() inside it names the worker.
    QThread* const caller = QThread::currentThread();
    const CommandResult result = await_result(run_on_large_stack([caller] {
        pthread_attr_t attr;
        void* base = nullptr;
        std::size_t size = 0;
        // Reads the attributes of the running thread, so the size below is what the thread really
        // got and not what was asked for. The call fills attr, which then has to be destroyed.
        if (pthread_getattr_np(pthread_self(), &attr) != 0) return CommandResult::failure("attr");
        pthread_attr_getstack(&attr, &base, &size);
        pthread_attr_destroy(&attr);
        return CommandResult::success(
            Json{{"other_thread", QThread::currentThread() != caller}, {"stack", size}});
    }));
    ASSERT_TRUE(result.ok) << result.value.dump();
    EXPECT_TRUE(result.value["other_thread"].get<bool>());
    // 256 * 1024 * 1024 = 268435456 bytes. The system may round a stack size up, hence "at least".
    EXPECT_GE(result.value["stack"].get<std::size_t>(), std::size_t{268'435'456});
}

TEST(LargeStack, AJobThatThrowsFailsWithAMessage) {
    struct Case {
        std::function<CommandResult()> job;
        std::string message;
    };
    // An exception with a what() has that text appended, while the thrown int gets a fixed
    // message.
    const Case cases[] = {
        {[]() -> CommandResult { throw std::bad_alloc(); },
         "the worker thread failed: std::bad_alloc"},
        {[]() -> CommandResult { throw std::runtime_error("broken"); },
         "the worker thread failed: broken"},
        {[]() -> CommandResult { throw 7; }, "the worker thread failed with an unknown exception"},
    };
    for (const Case& c : cases) {
        const CommandResult result = await_result(run_on_large_stack(c.job));
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.value, c.message);
    }
    // The process and the facility keep working afterwards.
    const CommandResult after =
        await_result(run_on_large_stack([] { return CommandResult::success(1); }));
    EXPECT_TRUE(after.ok);
}

TEST(LargeStack, AThreadThatCannotStartFailsWithAMessage) {
    // The system refuses a stack below its minimum, so this thread never starts.
    std::atomic<bool> ran = false;
    const QFuture<CommandResult> future = run_on_large_stack(
        [&ran] {
            ran = true;
            return CommandResult::success(nullptr);
        },
        1);
    // No thread will ever complete this future, so it must already be finished when it is
    // returned. Calling result() on an unfinished one would block.
    ASSERT_TRUE(future.isFinished());
    EXPECT_FALSE(future.result().ok);
    EXPECT_EQ(future.result().value, "the worker thread could not be started");
    EXPECT_FALSE(ran);
}

TEST(LargeStack, TheCallersEventLoopRunsWhileTheJobIsInFlight) {
    // The job can only end once the caller's event loop has fired a timer; a
    // blocking implementation would make the job give up instead.
    std::binary_semaphore timer_fired{0};
    // The semaphore keeps its count, so it makes no difference whether the timer fires before or
    // after the job starts to wait. After 30 seconds without it the job answers "blocked" and the
    // test fails instead of hanging.
    const QFuture<CommandResult> future = run_on_large_stack([&timer_fired] {
        const bool fired = timer_fired.try_acquire_for(std::chrono::seconds(30));
        return fired ? CommandResult::success("after timer") : CommandResult::failure("blocked");
    });
    // A zero timer fires once this thread's event loop runs, which must happen while the result is
    // awaited below.
    QTimer::singleShot(0, [&timer_fired] { timer_fired.release(); });
    const CommandResult result = await_result(future);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.value, "after timer");
}

// The waiting form the command line's analysis uses, without an event loop.
TEST(LargeStackAndWait, RunsTheJobOnA256MiBStackAndReportsWhatWentWrong) {
    std::size_t size = 0;
    bool otherThread = false;
    const std::thread::id caller = std::this_thread::get_id();
    // The job writes size and otherThread without a lock: the caller does not read them until this
    // call has returned, when the job is over.
    EXPECT_EQ(zorvi::host::run_on_large_stack_and_wait([&] {
                  pthread_attr_t attr;
                  void* base = nullptr;
                  // A failed ASSERT leaves the job alone and not the test. size then stays 0 and
                  // the check after the call fails as well.
                  ASSERT_EQ(pthread_getattr_np(pthread_self(), &attr), 0);
                  pthread_attr_getstack(&attr, &base, &size);
                  pthread_attr_destroy(&attr);
                  otherThread = std::this_thread::get_id() != caller;
              }),
              "");
    EXPECT_GE(size, std::size_t{268'435'456});
    EXPECT_TRUE(otherThread);

    struct Case {
        std::function<void()> job;
        // Stack size in bytes handed to the thread; the last case passes 1 to make the start fail.
        std::uint32_t stack;
        std::string failure;
    };
    const Case cases[] = {
        {[] { throw std::runtime_error("broken"); }, zorvi::host::large_stack_size,
         "the worker thread failed: broken"},
        {[] { throw 7; }, zorvi::host::large_stack_size,
         "the worker thread failed with an unknown exception"},
        // The system refuses a stack below its minimum: the job never runs.
        {[] { ADD_FAILURE() << "ran"; }, 1, "the worker thread could not be started"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zorvi::host::run_on_large_stack_and_wait(c.job, c.stack), c.failure);
}

TEST(LargeStack, ParallelJobsEachAnswerTheirOwn) {
    std::vector<QFuture<CommandResult>> futures;
    // All 16 jobs are started before the first is awaited, so they can overlap. i is captured by
    // value, since a reference would see the loop change it.
    for (int i = 0; i < 16; ++i) {
        futures.push_back(run_on_large_stack([i] { return CommandResult::success(i); }));
    }
    // Waits in starting order, whatever order the jobs end in: future number i must hold i and not
    // another job's answer.
    for (int i = 0; i < 16; ++i) {
        const CommandResult result = await_result(futures[static_cast<std::size_t>(i)]);
        EXPECT_TRUE(result.ok);
        EXPECT_EQ(result.value, i);
    }
}

} // namespace
