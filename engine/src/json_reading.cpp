/*
 * Guards the JSON parser: size and nesting are checked before any parsing, and refusals and parse
 * errors alike leave read_json as a JsonTextError. The nesting check is one scan with a counter,
 * so deep input costs it no stack.
 */
#include "zorvi/engine/json_reading.hpp"

#include <algorithm>

namespace zorvi::engine {

// "[[1]]" has depth 2: it passes a limit of 2 and exceeds 1. Bracket kinds are not matched, which
// is left to the parser.
bool nests_deeper_than(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i; // the escaped character cannot end the string
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Without the test for zero, a stray "]" would wrap the unsigned depth.
            --depth;
        }
    }
    return false;
}

std::optional<std::string> json_text_refusal(std::string_view text, std::size_t max_bytes) {
    // Callers can lower the limit but not raise it.
    max_bytes = std::min(max_bytes, kMaxJsonBytes);
    if (text.size() > max_bytes) {
        // 2097152 reads "2 MiB", 1500000 reads "1500000 bytes".
        const bool mebibytes = max_bytes % (std::size_t{1} << 20) == 0;
        return "JSON text larger than " + (mebibytes ? std::to_string(max_bytes >> 20) + " MiB"
                                                     : std::to_string(max_bytes) + " bytes");
    }
    if (nests_deeper_than(text))
        return "JSON nesting deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    return std::nullopt;
}

nlohmann::ordered_json read_json(std::string_view text) {
    if (auto refusal = json_text_refusal(text)) throw JsonTextError(*refusal);
    try {
        return nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        // Syntax errors, and numbers out of range such as 1e999 (out_of_range.406).
        std::string_view message = error.what();
        // Drops the library's "[json.exception...] " tag and keeps the readable rest.
        if (auto end = message.find("] ");
            message.starts_with("[json.exception.") && end != std::string_view::npos)
            message.remove_prefix(end + 2);
        throw JsonTextError(std::string(message));
    }
}

} // namespace zorvi::engine
