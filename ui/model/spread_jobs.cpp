#include "ui/model/spread_jobs.hpp"

#include <algorithm>
#include <future>
#include <thread>

namespace zorvi::ui {

void runSpread(std::vector<SizedJob> jobs, std::size_t leastPerThread,
               const std::function<void(std::size_t)>& job) {
    if (jobs.empty()) return;
    std::stable_sort(jobs.begin(), jobs.end(),
                     [](const SizedJob& a, const SizedJob& b) { return a.size > b.size; });
    std::size_t total = 0;
    for (const SizedJob& entry : jobs) total += entry.size;
    const std::size_t threads = std::clamp<std::size_t>(
        std::min<std::size_t>(std::thread::hardware_concurrency(),
                              total / std::max<std::size_t>(leastPerThread, 1)),
        1, jobs.size());
    std::vector<std::vector<std::size_t>> shares(threads);
    std::vector<std::size_t> load(threads, 0);
    for (const SizedJob& entry : jobs) {
        const auto least =
            static_cast<std::size_t>(std::min_element(load.begin(), load.end()) - load.begin());
        shares[least].push_back(entry.index);
        load[least] += entry.size + 1;
    }
    const auto run = [&](const std::vector<std::size_t>& share) {
        for (const std::size_t index : share) job(index);
    };
    std::vector<std::future<void>> others;
    // Where no thread can be started, the share runs on this one at get().
    for (std::size_t t = 1; t < threads; ++t)
        others.push_back(
            std::async(std::launch::async | std::launch::deferred, run, std::cref(shares[t])));
    // Should the calling thread's share throw, each future waits for its
    // thread as the exception leaves: no job outlives the call.
    run(shares.front());
    for (std::future<void>& other : others) other.get();
}

} // namespace zorvi::ui
