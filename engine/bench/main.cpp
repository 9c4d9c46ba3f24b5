// Engine benchmarks: the Aralia trees and synthetic families. Registration is
// done at run time because the Aralia trees are found in the fixtures folder.

#include "bench_support.hpp"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    using namespace zorvi::engine::bench;
    register_aralia_benchmarks();
    register_synthetic_benchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return any_failed() ? 1 : 0;
}
