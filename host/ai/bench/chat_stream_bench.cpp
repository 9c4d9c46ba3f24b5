// How fast a streamed answer becomes events: ordinary streams of many short
// lines, and one long line arriving a byte at a time.
#include "host/ai/chat_stream.hpp"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using zorvi::host::ai::ChatStream;

std::string ordinaryStream(int lines) {
    std::string body;
    for (int i = 0; i < lines; ++i)
        body += "data: {\"id\":\"chatcmpl-1\",\"object\":\"chat.completion.chunk\",\"choices\":"
                "[{\"index\":0,\"delta\":{\"content\":\"事故树分析 " +
                std::to_string(i) + "\"},\"finish_reason\":null}]}\n\n";
    return body + "data: [DONE]\n\n";
}

// 100,000 lines in the chunk size of the network reads.
void BM_OrdinaryStream(benchmark::State& state) {
    const std::string body = ordinaryStream(100'000);
    const auto chunk = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        ChatStream stream;
        std::size_t events = 0;
        for (std::size_t at = 0; at < body.size(); at += chunk)
            events += stream.feed(std::string_view(body).substr(at, chunk)).size();
        benchmark::DoNotOptimize(events);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_OrdinaryStream)->Arg(1024)->Arg(16 * 1024)->Unit(benchmark::kMillisecond);

// A line just under the limit, one byte per chunk: must stay linear.
void BM_LongLineByteByByte(benchmark::State& state) {
    const std::string line = "data: {\"choices\":[{\"delta\":{\"content\":\"" +
                             std::string(zorvi::host::ai::kMaxLineBytes - 64, 'x') + "\"}}]}\n";
    for (auto _ : state) {
        ChatStream stream;
        std::size_t events = 0;
        for (std::size_t at = 0; at < line.size(); ++at)
            events += stream.feed(std::string_view(line).substr(at, 1)).size();
        benchmark::DoNotOptimize(events);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * line.size()));
}
BENCHMARK(BM_LongLineByteByByte)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
