/*
 * Checks the guard in front of the JSON parser: a bracket scan that limits nesting, a size bound,
 * and a reader that applies both. The tests ask for the refusal first and then pass the same
 * refused text to the reader, so the message returned and the message thrown must agree.
 * Unreadable text has to surface as JsonTextError, since another exception type would pass the
 * catch blocks and fail the test.
 */
#include "zorvi/engine/json_reading.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace zorvi::engine {
namespace {

std::string nestedArrays(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// Braces and brackets share one count, so {"a":{"b":[{}]}} reaches depth 4 and exceeds a limit of
// 3, while reaching the limit exactly is allowed. In ]]]][[ the depth has to stay at zero until
// the two openers raise it to 2; an unsigned counter that wrapped below zero would report true.
TEST(JsonReading, CountsOnlyBracketsOutsideStrings) {
    struct Case {
        std::string text;
        std::size_t limit;
        bool deeper;
    };
    const Case cases[] = {
        {"[[1]]", 2, false},
        {"[[[1]]]", 2, true},
        {R"({"a":{"b":[]}})", 3, false},
        {R"({"a":{"b":[{}]}})", 3, true},
        {R"(["[[[[", "{{{{"])", 1, false},
        {R"(["a\"[[[[", 1])", 1, false},  // an escaped quote does not end the string
        {R"(["a\\", [[[1]]]])", 1, true}, // an escaped backslash does
        {"]]]][[", 2, false},             // stray closers do not lend depth
        {"", 0, false},
    };
    for (const Case& c : cases) EXPECT_EQ(nests_deeper_than(c.text, c.limit), c.deeper) << c.text;
}

TEST(JsonReading, RefusesDeepAndLargeTextBeforeParsing) {
    const std::string deepArrays = R"({"a":)" + nestedArrays(200'000) + R"(,"top":"T"})"; // 400 KB
    std::string deepObjects;
    for (int i = 0; i < 200'000; ++i) deepObjects += R"({"a":)";
    deepObjects += "1" + std::string(200'000, '}');
    const std::string tooDeep = "JSON nesting deeper than 512 levels";

    struct Case {
        std::string label;
        std::string text;
        std::optional<std::string> refusal;
    };
    const Case cases[] = {
        {"nested arrays", deepArrays, tooDeep},
        {"nested objects", deepObjects, tooDeep},
        {"at the limit", nestedArrays(kMaxJsonDepth), std::nullopt},
        {"one past the limit", nestedArrays(kMaxJsonDepth + 1), tooDeep},
        {"at the size bound", std::string(kMaxJsonBytes, ' '), std::nullopt},
        {"one byte over", std::string(kMaxJsonBytes + 1, ' '), "JSON text larger than 64 MiB"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(json_text_refusal(c.text), c.refusal) << c.label;
        // Accepted texts are not parsed here, because the one at the size bound is all spaces: it
        // passes the guard but holds no JSON value.
        if (!c.refusal) continue;
        try {
            read_json(c.text);
            ADD_FAILURE() << "parsed " << c.label;
        } catch (const JsonTextError& error) {
            EXPECT_EQ(error.what(), *c.refusal) << c.label;
        }
    }
    // The deepest accepted text must also get through the parser. The size is 1 because the outer
    // array holds just the next array.
    EXPECT_EQ(read_json(nestedArrays(kMaxJsonDepth)).size(), 1u);
}

TEST(JsonReading, AReaderMayOnlyTightenTheSizeBound) {
    EXPECT_EQ(json_text_refusal(std::string(1025, ' '), 1024), "JSON text larger than 1024 bytes");
    EXPECT_EQ(json_text_refusal(std::string((1 << 20) + 1, ' '), 1 << 20),
              "JSON text larger than 1 MiB");
    // A limit above kMaxJsonBytes has no effect, so the message names 64 MiB and not the doubled
    // value.
    EXPECT_EQ(json_text_refusal(std::string(kMaxJsonBytes + 1, ' '), kMaxJsonBytes * 2),
              "JSON text larger than 64 MiB");
}

TEST(JsonReading, KeepsMemberOrderAndGivesTheParsersMessageUntagged) {
    EXPECT_EQ(read_json(R"({"z":1,"a":[true,null]})").dump(), R"({"z":1,"a":[true,null]})");
    try {
        // The text is 8 characters long, so the input ends at column 9.
        read_json("{\"top\": ");
        ADD_FAILURE() << "parsed an unfinished object";
    } catch (const JsonTextError& error) {
        const std::string message = error.what();
        EXPECT_TRUE(message.starts_with("parse error at line 1, column 9")) << message;
    }
    // Found by fuzzing: a number out of range is not a parse_error and escaped.
    try {
        read_json(R"({"top": 1e999})");
        ADD_FAILURE() << "parsed 1e999";
    } catch (const JsonTextError& error) {
        EXPECT_NE(std::string(error.what()).find("number overflow"), std::string::npos)
            << error.what();
    }
}

} // namespace
} // namespace zorvi::engine
