/*
 * Runs benchmark bodies on a thread with a large stack and turns their failures into skipped
 * benchmarks. run_on_large_stack passes a Job to run_job, joins the thread and rethrows the
 * exception stored there, if any; one derived from std::exception ends in `fail`. That sets a
 * process-wide flag, never cleared, which any_failed reads for the exit status.
 */
#include "bench_support.hpp"

#include <cstring>
#include <exception>
#include <pthread.h>
#include <stdexcept>
#include <variant>

namespace zorvi::engine::bench {
namespace {

constexpr std::size_t large_stack_bytes = std::size_t{256} * 1024 * 1024;

// A plain bool suffices although a body may call `fail` on the worker thread: the join orders that
// write before later reads by the caller.
bool failed = false;

struct Job {
    const std::function<void()>* body;
    std::exception_ptr error;
};

void* run_job(void* arg) {
    auto* job = static_cast<Job*>(arg);
    try {
        (*job->body)();
    } catch (...) {
        // An exception that left a thread's start function would end the process, so it travels
        // back in the Job.
        job->error = std::current_exception();
    }
    return nullptr;
}

void check(int rc, const char* what) {
    if (rc != 0) throw std::runtime_error(std::string(what) + ": " + std::strerror(rc));
}

} // namespace

void run_on_large_stack(benchmark::State& state, const std::function<void()>& body) {
    Job job{&body, nullptr};
    try {
        pthread_attr_t attr;
        check(pthread_attr_init(&attr), "pthread_attr_init");
        pthread_t thread;
        int rc = pthread_attr_setstacksize(&attr, large_stack_bytes);
        if (rc == 0) rc = pthread_create(&thread, &attr, run_job, &job);
        // Destroyed before `rc` is checked, so the attributes are released on failure too.
        pthread_attr_destroy(&attr);
        check(rc, "starting the analysis thread");
        check(pthread_join(thread, nullptr), "pthread_join");
        if (job.error) std::rethrow_exception(job.error);
    } catch (const std::exception& e) {
        fail(state, e.what());
    }
}

void fail(benchmark::State& state, const std::string& message) {
    failed = true;
    state.SkipWithError(message.c_str());
}

bool any_failed() {
    return failed;
}

void report_outcome(benchmark::State& state, const AnalyzeOutcome& outcome) {
    double listed = 0;
    double sets = 0;
    if (const auto* result = std::get_if<AnalyzeResult>(&outcome)) {
        listed = 1;
        sets = static_cast<double>(result->min_cut_sets.size());
    } else {
        const auto& errors = std::get<std::vector<ValidationError>>(outcome);
        if (errors.size() == 1)
            if (const auto* too_many = std::get_if<error::TooManyCutSets>(&errors.front()))
                sets = static_cast<double>(too_many->count);
    }
    state.counters["listed"] = listed;
    state.counters["sets"] = sets;
}

} // namespace zorvi::engine::bench
