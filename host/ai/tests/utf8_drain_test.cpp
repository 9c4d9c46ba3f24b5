/*
 * Runs `drain_utf8` over a table of chunk lists and checks both the decoded text and the bytes
 * left waiting. The cases cover sequences split between chunks, sequences cut at the end, and
 * invalid bytes.
 */
#include "host/ai/utf8_drain.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zorvi::host::ai {
namespace {

const std::string kFffd = "\xEF\xBF\xBD";

// Feeds the chunks in order and returns the text and what is still pending.
std::pair<std::string, std::string> drain(const std::vector<std::string>& chunks) {
    // `pending` lives across the loop, as a real stream needs: it carries a cut sequence from one
    // chunk to the next.
    std::string pending, text;
    for (const std::string& chunk : chunks) drain_utf8(pending, chunk, text);
    return {text, pending};
}

TEST(DrainUtf8, DecodesAcrossChunksAndReplacesWhatIsInvalid) {
    const struct {
        const char* name;
        // Some literals are split after a `\x` escape, because a following hex digit such as `b`
        // would be read as part of it.
        std::vector<std::string> chunks;
        // The number of replacements matters. For ED A0 80, A0 may not follow ED, and neither A0
        // nor 80 can lead, so three bytes give three.
        std::string text;
        std::string pending;
    } cases[] = {
        {"ascii", {"ab", "c"}, "abc", ""},
        {"割 split after its first byte", {"x\xE5", "\x89\xB2y"}, "x割y", ""},
        {"割 split byte by byte", {"\xE5", "\x89", "\xB2"}, "割", ""},
        {"an emoji split in two", {"\xF0\x9F", "\x98\x80"}, "😀", ""},
        {"a cut sequence waits", {"a\xE5\x89"}, "a", "\xE5\x89"},
        {"a stray continuation byte",
         {"a\x80"
          "b"},
         "a" + kFffd + "b",
         ""},
        {"a byte that never leads",
         {"\xFF"
          "b"},
         kFffd + "b",
         ""},
        {"an overlong form", {"\xC0\xAF"}, kFffd + kFffd, ""},
        {"a surrogate",
         {"\xED\xA0\x80"
          "z"},
         kFffd + kFffd + kFffd + "z",
         ""},
        {"a sequence broken by ascii",
         {"\xE5\x89"
          "a"},
         kFffd + "a",
         ""},
        {"broken across chunks", {"\xE5", "a"}, kFffd + "a", ""},
        {"above U+10FFFF", {"\xF4\x90\x80\x80"}, kFffd + kFffd + kFffd + kFffd, ""},
    };
    for (const auto& c : cases) {
        const auto [text, pending] = drain(c.chunks);
        EXPECT_EQ(text, c.text) << c.name;
        EXPECT_EQ(pending, c.pending) << c.name;
    }
}

} // namespace
} // namespace zorvi::host::ai
