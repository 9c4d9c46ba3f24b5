// The streamed-chat reader on any bytes, cut into pieces of a size the first
// byte chooses (pieces end mid-line and mid-character as network reads do),
// and the one-pass line reader on the whole input.

#include "host/ai/chat_stream.hpp"
#include "host/ai/line_summary.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using zorvi::host::ai::ChatStream;
    if (size == 0) return 0;
    const std::size_t piece = 1 + data[0] % 64;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    (void)zorvi::host::ai::summarize_line(bytes);

    ChatStream stream;
    for (std::size_t at = 0; at < bytes.size(); at += piece)
        for (const auto& event : stream.feed(bytes.substr(at, piece)))
            if (!event.is_object() || !event.contains("kind")) std::abort();
    (void)stream.finish();
    // Once ended, the stream gives nothing more.
    if (stream.state() == ChatStream::State::Reading || !stream.feed("data: [DONE]\n").empty())
        std::abort();
    return 0;
}
