// Laying out a 200-character display formula of the kind an answer holds;
// the goal is well under a millisecond so a streamed answer can be typeset
// again at every flush.
#include "ui/markdown/math/math_layout.hpp"
#include "ui/markdown/math/math_parser.hpp"

#include <benchmark/benchmark.h>
#include <string>

namespace zorvi::ui::markdown::math {
namespace {

const std::string formula =
    "P(T)=1-\\prod_{i=1}^{n}\\left(1-p_i\\right)\\approx\\sum_{j=1}^{m}\\prod_{i\\in C_j}q_i,"
    "\\quad I_B(i)=\\frac{\\partial P(T)}{\\partial q_i},\\quad "
    "R(t)=\\sum_{j=k}^{n}\\binom{n}{j}e^{-j\\lambda t}\\left(1-e^{-\\lambda t}\\right)^{n-j}";

void parseAndLayOut(benchmark::State& state) {
    const auto font = MathFont::standard();
    for (auto _ : state) {
        const ParsedMath parsed = parseMath(formula);
        benchmark::DoNotOptimize(
            layoutMath(parsed.list, *font, {.pixelSize = 16, .display = true}).width);
    }
    state.counters["characters"] = static_cast<double>(formula.size());
}
BENCHMARK(parseAndLayOut)->Unit(benchmark::kMicrosecond);

void layOut(benchmark::State& state) {
    const auto font = MathFont::standard();
    const ParsedMath parsed = parseMath(formula);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            layoutMath(parsed.list, *font, {.pixelSize = 16, .display = true}).width);
}
BENCHMARK(layOut)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zorvi::ui::markdown::math
