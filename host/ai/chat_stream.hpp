#pragma once
// One streamed chat answer (server-sent events of the OpenAI-compatible chat
// API) read chunk by chunk into events: UTF-8 across chunk boundaries, lines,
// the four line readers in their order, and the tool calls gathered by index.

#include "host/ai/ai_event.hpp"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvi::host::ai {

// A line may not outgrow this; a longer one aborts the stream.
inline constexpr std::size_t kMaxLineBytes = 4 * 1024 * 1024;
inline constexpr std::string_view kLineTooLong = "响应流异常（单行过长），已中止";

class ChatStream {
public:
    enum class State {
        Reading,
        Done,    // "[DONE]" came, or the stream ended: "done" was sent
        Aborted, // a line outgrew the limit: "error" was sent
    };

    // The events this chunk completes, in order. Once the state has left
    // Reading, further chunks give nothing.
    std::vector<Json> feed(std::string_view bytes);
    // The response ended without "[DONE]": the gathered tool calls, then
    // "done". A last line without a line feed is not read.
    std::vector<Json> finish();

    State state() const { return state_; }

private:
    void handleLine(std::string_view line, std::vector<Json>& events);
    void addToolCallDeltas(const Json& deltas);
    void end(std::vector<Json>& events);
    // A line outgrew the limit: the error event, and nothing more is read.
    void abort(std::vector<Json>& events);

    State state_ = State::Reading;
    std::string pendingBytes_; // an incomplete UTF-8 sequence
    std::string text_;         // decoded text not yet split into lines
    std::size_t scanned_ = 0;  // text_ before this offset holds no line feed
    std::map<std::size_t, ToolCall> toolCalls_;
    std::optional<std::string> finishReason_;
};

} // namespace zorvi::host::ai
