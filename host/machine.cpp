/*
 * Sizes an analysis to the machine and runs a job on a pthread with a stack of the given size. The
 * waiting caller lends the new thread a Run record, and the failure text comes back through it; an
 * empty text means success. Exceptions stop inside run_guarded, because one that left the thread's
 * start function would end the program.
 */
#include "host/machine.hpp"

#include <exception>
#include <pthread.h>
#include <unistd.h>

namespace zorvi::host {

std::size_t default_memory_limit() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long page_size = sysconf(_SC_PAGE_SIZE);
    constexpr std::size_t fallback = std::size_t{2} << 30;
    if (pages <= 0 || page_size <= 0) return fallback;
    // With 4,194,304 pages of 4,096 bytes, that is 16 GiB, the limit is 4 GiB.
    return static_cast<std::size_t>(pages) * static_cast<std::size_t>(page_size) / 4;
}

namespace detail {

std::string run_guarded(const std::function<void()>& job) {
    try {
        job();
        return {};
    } catch (const std::exception& error) {
        // The prefix keeps the text non-empty even when what() is empty, so a failure cannot read
        // as success.
        return std::string("the worker thread failed: ") + error.what();
    } catch (...) {
        return "the worker thread failed with an unknown exception";
    }
}

} // namespace detail

namespace {

struct Run {
    const std::function<void()>* job;
    std::string failure;
};

void* runJob(void* given) {
    auto* run = static_cast<Run*>(given);
    run->failure = detail::run_guarded(*run->job);
    return nullptr;
}

} // namespace

std::string run_on_large_stack_and_wait(const std::function<void()>& job,
                                        std::uint32_t stack_size) {
    Run run{&job, {}};
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return "the worker thread could not be started";
    pthread_t thread;
    const bool started = pthread_attr_setstacksize(&attributes, stack_size) == 0 &&
                         pthread_create(&thread, &attributes, runJob, &run) == 0;
    pthread_attr_destroy(&attributes);
    if (!started) return "the worker thread could not be started";
    // The thread reaches `run` and `job` by pointer, so it must end before this frame does and
    // before `failure` is read.
    pthread_join(thread, nullptr);
    return run.failure;
}

} // namespace zorvi::host
