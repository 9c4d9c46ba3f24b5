/*
 * Checks that runSpread runs each listed job once, brings in other threads only for large work,
 * and hands a job's exception to its caller. The callbacks may run on several threads at a time,
 * so they record through atomics or under a mutex. The results are read after runSpread returns,
 * which relies on it waiting for its jobs.
 */
#include "ui/model/spread_jobs.hpp"

#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

namespace zorvi::ui {
namespace {

TEST(SpreadJobs, RunsEveryJobOnceWhateverTheSizes) {
    // Jobs are written {index, size}. A job of size 0 must still run, also when the least size per
    // thread is 0.
    const struct {
        const char* name;
        std::vector<SizedJob> jobs;
        std::size_t leastPerThread;
    } cases[] = {
        {"none", {}, 10},
        {"one small", {{4, 1}}, 10},
        {"many small", {{0, 1}, {1, 2}, {2, 3}, {3, 1}}, 10},
        {"large and unequal", {{0, 900}, {1, 10}, {2, 500}, {3, 500}, {4, 0}}, 10},
        {"no least size", {{0, 0}, {1, 0}}, 0},
    };
    for (const auto& c : cases) {
        std::vector<std::atomic<int>> runs(8);
        // The callback receives the job's own index, not its place in the list: the lone job {4,
        // 1} must raise runs[4]. The slots no job names must stay 0.
        runSpread(c.jobs, c.leastPerThread, [&](std::size_t index) { ++runs[index]; });
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const bool asked = std::any_of(c.jobs.begin(), c.jobs.end(),
                                           [&](const SizedJob& job) { return job.index == i; });
            EXPECT_EQ(runs[i].load(), asked ? 1 : 0) << c.name << ", job " << i;
        }
    }
}

TEST(SpreadJobs, LargeWorkUsesTheOtherCoresAndSmallWorkDoesNot) {
    // hardware_concurrency() may also return 0 when the count is unknown; the test is skipped then
    // too.
    if (std::thread::hardware_concurrency() < 2) GTEST_SKIP() << "one core";
    const auto threadsUsed = [](std::size_t size) {
        std::mutex guard;
        std::set<std::thread::id> used;
        runSpread({{0, size}, {1, size}, {2, size}, {3, size}}, 100, [&](std::size_t) {
            // Long enough that one thread cannot take every job first.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const std::lock_guard lock(guard);
            used.insert(std::this_thread::get_id());
        });
        return used;
    };
    EXPECT_GE(threadsUsed(1000).size(), 2u);
    const std::set<std::thread::id> small = threadsUsed(10);
    // Four jobs of 10 make 40, less than the 100 one thread should get, so all must run on the
    // calling thread itself and not on a single worker.
    EXPECT_EQ(small, std::set<std::thread::id>{std::this_thread::get_id()});
}

TEST(SpreadJobs, AJobsExceptionReachesTheCallerOnceNoJobRuns) {
    std::atomic<int> running = 0;
    const auto spread = [&] {
        runSpread({{0, 1000}, {1, 1000}, {2, 1000}}, 100, [&](std::size_t index) {
            ++running;
            if (index == 0) {
                // Lowered before the throw, so that a count above 0 afterwards can only mean
                // another job is still running.
                --running;
                throw std::runtime_error("job 0");
            }
            // Keeps the other jobs busy while job 0 fails; rethrowing without waiting for them
            // would leave the count above 0.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            --running;
        });
    };
    EXPECT_THROW(spread(), std::runtime_error);
    EXPECT_EQ(running.load(), 0);
}

} // namespace
} // namespace zorvi::ui
