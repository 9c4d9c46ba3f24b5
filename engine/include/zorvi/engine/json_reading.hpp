#pragma once
// The one rule for JSON text that comes from outside (files, standard input,
// command arguments, network replies, a model's tool calls): refuse it before
// any parsing when it is larger or nests more deeply than anything this
// program reads in earnest. Copying, comparing, writing, freeing and walking a
// value recurse one frame per level, so without the bound a few hundred KB of
// brackets overflow the stack.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zorvi::engine {

// Project files nest five levels, engine inputs four, stream lines and tool
// arguments fewer than ten. 512 leaves a hand-written value all the room it
// could want, while a recursive walk stays a small part of the smallest stack
// it runs on (Qt pool threads, sanitizer builds with frames of a few hundred
// bytes).
inline constexpr std::size_t kMaxJsonDepth = 512;
// The largest project the app writes (20,000 nodes with long labels and a
// layout) is a few MiB; 64 MiB keeps a wrong or hostile input from taking the
// machine's memory.
inline constexpr std::size_t kMaxJsonBytes = std::size_t{64} << 20;

// True when arrays and objects in `text` nest deeper than `limit` (brackets
// inside strings do not count). Linear, no allocation, no recursion.
bool nests_deeper_than(std::string_view text, std::size_t limit = kMaxJsonDepth);

// Why `text` must not be parsed ("JSON text larger than 64 MiB", "JSON nesting
// deeper than 512 levels"), or none. Readers with a parser of their own call
// this first; `max_bytes` may only tighten the size bound.
std::optional<std::string> json_text_refusal(std::string_view text,
                                             std::size_t max_bytes = kMaxJsonBytes);

// The refusal, or the parser's message without the library's
// "[json.exception.parse_error.101] " tag.
class JsonTextError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses `text` after the rule above, keeping member order. Throws JsonTextError.
nlohmann::ordered_json read_json(std::string_view text);

} // namespace zorvi::engine
