#pragma once
// Helpers shared by the engine benchmarks.

#include "zorvi/engine/analyze.hpp"

#include <benchmark/benchmark.h>
#include <functional>
#include <string>

namespace zorvi::engine::bench {

// Runs body on a new thread with the same 256 MiB stack that the product's
// analysis worker gets, and waits for it. Benchmarks run their whole timing
// loop inside, so thread start-up stays out of the measurement while deep
// recursion behaves as in the product. An exception thrown by body (such as
// std::bad_alloc on a tree too large for the machine) fails the benchmark.
void run_on_large_stack(benchmark::State& state, const std::function<void()>& body);

// Marks the benchmark as failed and makes the process exit with status 1.
void fail(benchmark::State& state, const std::string& message);
bool any_failed();

// Counters that describe an analysis outcome: `listed` is 1 for a result and
// 0 for too_many_cut_sets; `sets` is the number of cut sets listed, or the
// count carried by the error.
void report_outcome(benchmark::State& state, const AnalyzeOutcome& outcome);

// Registers the benchmarks of one family; called from main before running.
void register_aralia_benchmarks();
void register_synthetic_benchmarks();

} // namespace zorvi::engine::bench
