// Rendering a long answer to HTML (formulas found, code blocks located by a
// first block parse, then the tree walk), as the chat panel does for the
// last message at every flush while it streams.
#include "ui/markdown/markdown_html.hpp"
#include "ui/markdown/math_spans.hpp"

#include <benchmark/benchmark.h>
#include <string>

namespace zorvi::ui::markdown {
namespace {

std::string answer(int sections) {
    const std::string section =
        "## 顶事件概率\n\n或门 M3 的输入相互独立，$P(M_6)=p_3p_4+p_3p_5+p_4p_5-2p_3p_4p_5$，每个 "
        "$p_i \\ll 1$ 时可用稀有事件近似[^1]：\n\n"
        "$$P(M_3)=1-\\prod_{i}\\left(1-p_i\\right)\\approx\\sum_{i}p_i$$\n\n"
        "| 输入 | 含义 | 概率 $p_i$ |\n|---|---|---|\n| X8 | PLC 死机 | 0.001 |\n"
        "| M6 | 公共电源失电 | 0.012 |\n\n"
        "- [x] 计算 M3\n- [ ] 核对 M2\n\n    echo $HOME\n\n见 [说明](https://zorvi.cn/help)。\n\n";
    std::string out;
    for (int i = 0; i < sections; ++i) out += section;
    return out + "[^1]: 各基本事件相互独立且概率很小时。\n";
}

void renderAnswer(benchmark::State& state) {
    const std::string markdown = answer(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(renderMarkdown(markdown).html.size());
    state.counters["bytes"] = static_cast<double>(markdown.size());
}
BENCHMARK(renderAnswer)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

// The share of the formula finder, its block parse for code included.
void findFormulas(benchmark::State& state) {
    const std::string markdown = answer(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(findMathSpans(markdown).size());
}
BENCHMARK(findFormulas)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zorvi::ui::markdown
