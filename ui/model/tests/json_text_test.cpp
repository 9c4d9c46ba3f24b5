/*
 * Tests how JSON text is read and written: number and string forms, indented and compact layout,
 * repeated keys, nesting and error messages. Some tests compare with texts written out by hand,
 * others read back what was written or compare with the library's own parse and dump. The random
 * inputs come from fixed seeds, so a failing case comes up again when the same build is rerun.
 */
#include "ui/model/json_text.hpp"
#include "zorvi/engine/json_reading.hpp"

#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>

namespace zorvi::ui {
namespace {

std::string number(double value) {
    std::string out;
    appendJsonNumber(out, value);
    return out;
}

TEST(JsonText, NumbersInShortestFormWithoutTrailingFraction) {
    struct Case {
        double value;
        const char* text;
    };
    // The rows sit on both sides of the switch to an exponent: 0.000001 and 123456789012345680000
    // stay plain, 1e-7 and 1e21 do not. These are the forms JavaScript gives numbers. Infinity and
    // NaN have no JSON form and become null.
    const Case cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {-1, "-1"},
        {100, "100"},
        {0.5, "0.5"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1234.5678, "1234.5678"},
        {0.001, "0.001"},
        {0.00001, "0.00001"},
        {0.000001, "0.000001"},
        {1e-7, "1e-7"},
        {2.5e-10, "2.5e-10"},
        {-1.5e-9, "-1.5e-9"},
        {1e20, "100000000000000000000"},
        {1e21, "1e+21"},
        {1.5e300, "1.5e+300"},
        {123456789012345680000.0, "123456789012345680000"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {std::numeric_limits<double>::infinity(), "null"},
        {std::numeric_limits<double>::quiet_NaN(), "null"},
    };
    for (const auto& c : cases) EXPECT_EQ(number(c.value), c.text) << c.text;
}

TEST(JsonText, NumbersReadBackExactly) {
    std::mt19937_64 rng(99);
    for (int i = 0; i < 20000; ++i) {
        double value;
        std::uint64_t bits = rng();
        // Random bit patterns reach tiny and huge magnitudes alike, which evenly spread values
        // would hardly do.
        std::memcpy(&value, &bits, sizeof value);
        // Written as null, these could not be read back. Their exponent bits are all ones, so
        // about 10 of the 20000 patterns are skipped.
        if (!std::isfinite(value)) continue;
        auto parsed = parseJsonText(number(value));
        ASSERT_TRUE(std::holds_alternative<Json>(parsed)) << number(value);
        EXPECT_EQ(std::get<Json>(parsed).get<double>(), value) << number(value);
    }
}

TEST(JsonText, StringsEscapeOnlyWhatJsonRequires) {
    std::string out;
    appendJsonString(out, "a\"b\\c\b\f\n\r\t\x01\x1f\x7f/中文");
    EXPECT_EQ(out, "\"a\\\"b\\\\c\\b\\f\\n\\r\\t\\u0001\\u001f\x7f/中文\"");
}

TEST(JsonText, IndentedAndCompactLayout) {
    // Empty containers are included because they stay [] and {} on one line even in the indented
    // form.
    Json value = Json::parse(R"({"a": [], "b": {}, "c": [1, {"d": null}], "e": true})");
    EXPECT_EQ(toJsonText(value, 0), R"({"a":[],"b":{},"c":[1,{"d":null}],"e":true})");
    EXPECT_EQ(toJsonText(value), "{\n"
                                 "  \"a\": [],\n"
                                 "  \"b\": {},\n"
                                 "  \"c\": [\n"
                                 "    1,\n"
                                 "    {\n"
                                 "      \"d\": null\n"
                                 "    }\n"
                                 "  ],\n"
                                 "  \"e\": true\n"
                                 "}");
}

TEST(JsonText, RepeatedKeyKeepsFirstPlaceAndLastValue) {
    // Small objects search linearly, big ones through an index: check both.
    for (int size : {3, 200}) {
        std::string text = "{";
        for (int i = 0; i < size; ++i)
            text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
        // For size 3 the keys read k0, k1, k2, k1, last: five written and four kept, hence size +
        // 1 below. The object under "last" repeats k1 once more, to show that each object tracks
        // its own keys.
        text += "\"k1\": \"again\", \"last\": {\"k1\": 1, \"k1\": 2}}";
        auto parsed = parseJsonText(text);
        ASSERT_TRUE(std::holds_alternative<Json>(parsed));
        const Json& value = std::get<Json>(parsed);
        ASSERT_EQ(value.size(), static_cast<std::size_t>(size) + 1) << size;
        auto it = value.begin();
        // The second place is where k1 first stood, although its value comes from the later entry.
        EXPECT_EQ((++it).key(), "k1") << size;
        EXPECT_EQ(*it, "again") << size;
        EXPECT_EQ(value["last"], Json::parse(R"({"k1": 2})")) << size;
    }
}

// Objects in arrays in objects, big and small, nested deeper than the
// builder's stack first holds: read as the library reads them.
TEST(JsonText, NestedValuesReadAsTheLibraryReadsThem) {
    std::mt19937 random(7);
    std::size_t budget = 0; // values left to make in this round
    std::function<std::string(int)> value = [&](int depth) -> std::string {
        // Beyond depth 9, or once the budget is spent, only numbers are made, which ends the
        // recursion and bounds the text.
        const unsigned pick = depth > 9 || budget == 0 ? 0 : random() % 4;
        if (budget > 0) --budget;
        // The .5 gives fractions that a double holds exactly, so both writers should print the
        // same digits.
        if (pick == 0) return std::to_string(random() % 100) + ".5";
        // About one container in four gets 33 to 62 entries, the others 0 to 3, so big and small
        // ones end up inside each other.
        const std::size_t count = random() % 4 == 0 ? 33 + random() % 30 : random() % 4;
        std::string text = pick == 1 ? "[" : "{";
        for (std::size_t i = 0; i < count; ++i) {
            if (i > 0) text += ',';
            if (pick != 1) text += "\"k" + std::to_string(i) + "\":";
            text += value(depth + 1);
        }
        return text + (pick == 1 ? "]" : "}");
    };
    for (int round = 0; round < 20; ++round) {
        budget = 3000;
        // Both calls draw on the same budget, so the one that runs later may find it spent and
        // give a single number.
        const std::string text = "{\"a\":" + value(0) + ",\"b\":[" + value(0) + "]}";
        const auto parsed = parseJsonText(text);
        ASSERT_TRUE(std::holds_alternative<Json>(parsed)) << round;
        EXPECT_EQ(std::get<Json>(parsed), Json::parse(text)) << round;
        // Checks the writer as well: its compact form has to match dump() byte for byte.
        EXPECT_EQ(toJsonText(std::get<Json>(parsed), 0), Json::parse(text).dump()) << round;
    }
}

TEST(JsonText, ParseFailuresGiveTheParserMessage) {
    struct Case {
        const char* text;
        const char* contains;
    };
    // The byte \xff never occurs in UTF-8, so that row fails inside the string and not on the
    // syntax around it.
    const Case cases[] = {
        {"", "unexpected end of input"},      {"{\"a\": 1,}", "syntax error"},
        {"{\"a\": 1} x", "syntax error"},     {"\"\xff\"", "invalid string"},
        {"[1, 2", "unexpected end of input"},
    };
    for (const auto& c : cases) {
        auto parsed = parseJsonText(c.text);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.text;
        const auto& message = std::get<std::string>(parsed);
        EXPECT_NE(message.find(c.contains), std::string::npos) << message;
        // The library starts its messages with this tag. parseProject passes the message on as it
        // is, so the tag has to be gone by then.
        EXPECT_FALSE(message.starts_with("[json.exception")) << message;
    }
}

TEST(JsonText, RefusesNestingBeyondTheLimit) {
    auto nested = [](std::size_t depth) {
        return std::string(depth, '[') + std::string(depth, ']');
    };
    // Depth exactly at the limit is read and one level more is refused, which pins the boundary
    // from both sides.
    EXPECT_TRUE(std::holds_alternative<Json>(parseJsonText(nested(engine::kMaxJsonDepth))));
    auto parsed = parseJsonText(nested(engine::kMaxJsonDepth + 1));
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
    // The brackets are balanced, so the message has to name the nesting and not a syntax error.
    EXPECT_NE(std::get<std::string>(parsed).find("nesting"), std::string::npos);
}

} // namespace
} // namespace zorvi::ui
