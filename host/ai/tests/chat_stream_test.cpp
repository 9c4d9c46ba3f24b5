/*
 * Feeds raw event-stream bytes to ChatStream and compares the JSON events that come back from feed
 * and finish. The helpers build a fresh stream for each body, pass the chunks in order and then
 * end it, since a stream keeps its partial line, tool calls and finish reason between calls.
 * Captured-style bodies are paired with the events they must give, and small tables cover line
 * endings, odd shapes, usage counts and limits. The fixtures are constants, so the tests can run
 * in any order.
 */
#include "host/ai/chat_stream.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zorvi::host::ai {
namespace {

// Collects the events of all chunks in arrival order. With `ends` false, finish is not called, so
// the caller sees just what feed returned and no closing "done". The chunks are views, so the text
// behind them has to outlive the call.
std::vector<Json> readAll(const std::vector<std::string_view>& chunks, bool ends = true) {
    ChatStream stream;
    std::vector<Json> events;
    for (std::string_view chunk : chunks)
        for (Json& e : stream.feed(chunk)) events.push_back(std::move(e));
    // When [DONE] was already read, finish must add nothing, or the expected lists below would
    // show "done" twice.
    if (ends)
        for (Json& e : stream.finish()) events.push_back(std::move(e));
    return events;
}

// The whole body as one chunk, the baseline that the cut-up runs are compared with.
std::vector<Json> readWhole(std::string_view body) {
    return readAll({body});
}

// Expected events are compared as parsed values, so the order of members in the literals does not
// matter here, unlike in the request body tests.
Json parse(const char* text) {
    return Json::parse(text);
}

// Reasoning, then the answer, usage with the cache hits as the first service writes them.
const std::string kReasoningStream =
    "data: {\"choices\":[{\"delta\":{\"role\":\"assistant\",\"content\":null,"
    "\"reasoning_content\":\"先想\"}}]}\n\n"
    ": keep-alive\n\n"
    "data: {\"choices\":[{\"delta\":{\"reasoning_content\":\"一想。\"}}]}\n\n"
    "data: "
    "{\"choices\":[{\"delta\":{\"content\":\"顶事件是「火灾」\",\"reasoning_content\":null}}]}\n\n"
    "data:{\"choices\":[{\"delta\":{\"content\":\"。\"},\"finish_reason\":\"stop\"}],"
    "\"usage\":{\"prompt_tokens\":120,\"completion_tokens\":9,\"prompt_cache_hit_tokens\":64,"
    "\"prompt_tokens_details\":{\"cached_tokens\":3}}}\n\n"
    "data: [DONE]\n\n";

// Two tool calls interleaved over many deltas, then usage in a chunk of its own.
const std::string kToolStream =
    "data: "
    "{\"choices\":[{\"index\":0,\"delta\":{\"role\":\"assistant\",\"tool_calls\":[{\"index\":0,"
    "\"id\":\"call_a\",\"type\":\"function\",\"function\":{\"name\":\"add_child\",\"arguments\":"
    "\"\"}}]}}]}\n\n"
    "data: {\"choices\":[{\"index\":0,\"delta\":{\"tool_calls\":[{\"index\":1,\"id\":\"call_b\","
    "\"function\":{\"name\":\"rename\",\"arguments\":\"{\\\"id\\\"\"}}]}}]}\n\n"
    "data: {\"choices\":[{\"index\":0,\"delta\":{\"tool_calls\":[{\"index\":0,\"function\":"
    "{\"arguments\":\"{\\\"parent\\\":\"}}]}}]}\n\n"
    "data: {\"choices\":[{\"index\":0,\"delta\":{\"tool_calls\":[{\"index\":0,\"function\":"
    "{\"arguments\":\"\\\"T\\\"}\"}}]}}]}\n\n"
    "data: {\"choices\":[{\"index\":0,\"delta\":{\"tool_calls\":[{\"index\":1,\"function\":"
    "{\"arguments\":\":\\\"M1\\\"}\"}}]}}]}\n\n"
    "data: {\"choices\":[{\"index\":0,\"delta\":{},\"finish_reason\":\"tool_calls\"}]}\n\n"
    "data: {\"choices\":[],\"usage\":{\"prompt_tokens\":50,\"completion_tokens\":20,"
    "\"prompt_tokens_details\":{\"cached_tokens\":32}}}\n\n"
    "data: [DONE]\n\n";

// Carriage returns, as the third service writes its lines, and no cache count.
const std::string kCrlfStream =
    "data: {\"choices\":[{\"delta\":{\"content\":\"\",\"reasoning_content\":\"嗯\"}}]}\r\n\r\n"
    "data: {\"choices\":[{\"delta\":{\"content\":\"好的\"}}]}\r\n\r\n"
    "data: {\"choices\":[{\"delta\":{\"content\":\"\"},\"finish_reason\":\"stop\"}],"
    "\"usage\":{\"prompt_tokens\":7,\"completion_tokens\":2}}\r\n\r\n"
    "data: [DONE]\r\n\r\n";

// The cache count is 64 and not 3, because prompt_cache_hit_tokens goes before cached_tokens in
// the details. The last "。" shares its chunk with the usage and so gives no delta, while the
// finish reason of that same chunk is still kept for "done".
const std::vector<Json> kReasoningEvents = {
    parse(R"({"kind":"reasoning","text":"先想"})"),
    parse(R"({"kind":"reasoning","text":"一想。"})"),
    parse(R"({"kind":"delta","text":"顶事件是「火灾」"})"),
    parse(R"({"kind":"usage","prompt":120,"completion":9,"cached":64})"),
    parse(R"({"kind":"done","finish_reason":"stop"})"),
};
// Fragments are joined by their index, not by arrival: call 0 collects "", then {"parent":, then
// "T"}, while call 1 collects {"id" and :"M1"}. The calls are held until the stream ends, which is
// why the usage event comes before them although its chunk arrived last.
const std::vector<Json> kToolEvents = {
    parse(R"({"kind":"usage","prompt":50,"completion":20,"cached":32})"),
    parse(R"({"kind":"tool_calls","calls":[)"
          R"({"id":"call_a","name":"add_child","arguments":"{\"parent\":\"T\"}"},)"
          R"({"id":"call_b","name":"rename","arguments":"{\"id\":\"M1\"}"}]})"),
    parse(R"({"kind":"done","finish_reason":"tool_calls"})"),
};
// Empty strings give no event, so the first chunk yields its reasoning alone. With neither cache
// member present, cached is 0.
const std::vector<Json> kCrlfEvents = {
    parse(R"({"kind":"reasoning","text":"嗯"})"),
    parse(R"({"kind":"delta","text":"好的"})"),
    parse(R"({"kind":"usage","prompt":7,"completion":2,"cached":0})"),
    parse(R"({"kind":"done","finish_reason":"stop"})"),
};

// A network read may end anywhere, so the events must not depend on chunk borders. Each body is
// read whole, cut at each position, and byte by byte.
TEST(ChatStream, StreamsOfTheServicesGiveTheirEventsHoweverTheyAreCut) {
    const struct {
        const char* name;
        // References to the constants above, so the views taken from a body stay valid for the
        // whole test.
        const std::string& body;
        const std::vector<Json>& events;
    } streams[] = {
        {"reasoning", kReasoningStream, kReasoningEvents},
        {"tool calls", kToolStream, kToolEvents},
        {"crlf", kCrlfStream, kCrlfEvents},
    };
    for (const auto& s : streams) {
        EXPECT_EQ(readWhole(s.body), s.events) << s.name;
        // Running up to and including size() also covers an empty first and an empty second chunk.
        // In between, the cut falls inside "\r\n", inside the word "data:" and inside multi-byte
        // characters.
        for (std::size_t cut = 0; cut <= s.body.size(); ++cut) {
            const std::string_view body(s.body);
            // ASSERT stops at the first bad cut, as one fault would otherwise be reported for
            // hundreds of positions.
            ASSERT_EQ(readAll({body.substr(0, cut), body.substr(cut)}), s.events)
                << s.name << " cut at " << cut;
        }
        // With single bytes no line arrives in one piece, so everything depends on what the stream
        // carries over from one feed to the next.
        std::vector<std::string_view> bytes;
        for (std::size_t i = 0; i < s.body.size(); ++i)
            bytes.push_back(std::string_view(s.body).substr(i, 1));
        EXPECT_EQ(readAll(bytes), s.events) << s.name << " in single bytes";
    }
}

// A line counts once its line feed has come, and a stream closes with one "done" whether [DONE] or
// finish ended it. Its finish_reason is the last non-null one seen, so "length", "stop", null
// gives "stop"; without any it is null.
TEST(ChatStream, LinesAndEndings) {
    const struct {
        const char* name;
        // The literal with \xFF is split before "b" because a hex escape takes every hex digit
        // that follows, and b is one.
        std::string body;
        // In the last row index -1 falls back to call 0, so its id "x" becomes "" and its name "a"
        // becomes "b". Index 2 then opens a second call, and no empty call is put in for the
        // skipped index 1.
        std::vector<Json> events;
    } cases[] = {
        {"[DONE] ends the call even with more behind it",
         "data: {\"choices\":[{\"delta\":{\"content\":\"a\"}}]}\ndata: [DONE]\n"
         "data: {\"choices\":[{\"delta\":{\"content\":\"b\"}}]}\n",
         {parse(R"({"kind":"delta","text":"a"})"),
          parse(R"({"kind":"done","finish_reason":null})")}},
        {"a last line without a line feed is not read",
         "data: {\"choices\":[{\"delta\":{\"content\":\"a\"}}]}",
         {parse(R"({"kind":"done","finish_reason":null})")}},
        {"an end without [DONE] still sends the tool calls",
         "data: {\"choices\":[{\"delta\":{\"tool_calls\":[{\"index\":0,\"id\":\"c\",\"function\":"
         "{\"name\":\"n\",\"arguments\":\"{}\"}}]},\"finish_reason\":\"tool_calls\"}]}\n",
         {parse(R"({"kind":"tool_calls","calls":[{"id":"c","name":"n","arguments":"{}"}]})"),
          parse(R"({"kind":"done","finish_reason":"tool_calls"})")}},
        {"a plain JSON answer gives only done",
         "{\"choices\":[{\"message\":{\"content\":\"hi\"},\"finish_reason\":\"stop\"}]}\n",
         {parse(R"({"kind":"done","finish_reason":null})")}},
        {"comments, events, ids, bad JSON and no choices are ignored",
         ": hi\nevent: x\nid: 3\ndata: {oops\ndata: {\"object\":\"chunk\"}\ndata:\n\n",
         {parse(R"({"kind":"done","finish_reason":null})")}},
        {"usage null gives no usage",
         "data: {\"choices\":[{\"delta\":{\"content\":\"a\"}}],\"usage\":null}\n",
         {parse(R"({"kind":"delta","text":"a"})"),
          parse(R"({"kind":"done","finish_reason":null})")}},
        {"text beside an empty tool-call list is delivered",
         "data: {\"choices\":[{\"delta\":{\"content\":\"a\",\"tool_calls\":[]}}]}\n",
         {parse(R"({"kind":"delta","text":"a"})"),
          parse(R"({"kind":"done","finish_reason":null})")}},
        {"content and usage in one chunk: usage only",
         "data: {\"choices\":[{\"delta\":{\"content\":\"a\"}}],\"usage\":{}}\n",
         {parse(R"({"kind":"usage","prompt":0,"completion":0,"cached":0})"),
          parse(R"({"kind":"done","finish_reason":null})")}},
        {"the last finish reason wins",
         "data: {\"choices\":[{\"delta\":{},\"finish_reason\":\"length\"}]}\n"
         "data: {\"choices\":[{\"delta\":{},\"finish_reason\":\"stop\"}]}\n"
         "data: {\"choices\":[{\"delta\":{},\"finish_reason\":null}]}\n",
         {parse(R"({"kind":"done","finish_reason":"stop"})")}},
        {"an invalid byte becomes U+FFFD and the line is still read",
         "data: {\"choices\":[{\"delta\":{\"content\":\"a\xFF"
         "b\"}}]}\n",
         {parse(R"({"kind":"delta","text":"a\uFFFDb"})"),
          parse(R"({"kind":"done","finish_reason":null})")}},
        {"tool calls: a missing index is 0, an empty id replaces, names replace",
         "data: "
         "{\"choices\":[{\"delta\":{\"tool_calls\":[{\"id\":\"x\",\"function\":{\"name\":\"a\"}}]}}"
         "]}\n"
         "data: {\"choices\":[{\"delta\":{\"tool_calls\":[{\"index\":-1,\"id\":\"\","
         "\"function\":{\"name\":\"b\",\"arguments\":\"{\"}}]}}]}\n"
         "data: "
         "{\"choices\":[{\"delta\":{\"tool_calls\":[{\"index\":2,\"function\":{\"arguments\":\"}\"}"
         "}]}}]}\n",
         {parse(R"({"kind":"tool_calls","calls":[{"id":"","name":"b","arguments":"{"},)"
                R"({"id":"","name":"","arguments":"}"}]})"),
          parse(R"({"kind":"done","finish_reason":null})")}},
    };
    for (const auto& c : cases) EXPECT_EQ(readWhole(c.body), c.events) << c.name;
}

// Each count must be a non-negative integer to be taken. For the cached count the order is
// prompt_cache_hit_tokens, then cached_tokens in the details, then 0: a hit count of -1 with
// details of 2 gives 2. The string "5" and the fraction 1.5 both read as 0, and a usage of 7,
// which is no object, still gives an event of zeros.
TEST(ChatStream, UsageCountsFallBackInOrder) {
    const struct {
        const char* usage;
        const char* event;
    } cases[] = {
        {R"({"prompt_tokens":5,"completion_tokens":6,"prompt_cache_hit_tokens":4})",
         R"({"kind":"usage","prompt":5,"completion":6,"cached":4})"},
        {R"({"prompt_tokens":5,"prompt_cache_hit_tokens":-1,"prompt_tokens_details":{"cached_tokens":2}})",
         R"({"kind":"usage","prompt":5,"completion":0,"cached":2})"},
        {R"({"prompt_tokens":"5","completion_tokens":1.5,"prompt_tokens_details":{"cached_tokens":null}})",
         R"({"kind":"usage","prompt":0,"completion":0,"cached":0})"},
        {R"(7)", R"({"kind":"usage","prompt":0,"completion":0,"cached":0})"},
    };
    for (const auto& c : cases) {
        const std::string line = std::string("data: {\"choices\":[],\"usage\":") + c.usage + "}\n";
        // Leaving out finish keeps "done" away, so the usage event must be the only one.
        const std::vector<Json> events = readAll({line}, false);
        // Has to stop the test on a mismatch, since the next line reads events[0].
        ASSERT_EQ(events.size(), 1u) << c.usage;
        EXPECT_EQ(events[0], parse(c.event)) << c.usage;
    }
}

TEST(ChatStream, ALineLongerThanTheLimitAbortsTheStream) {
    const std::string head = "data: {\"choices\":[{\"delta\":{\"content\":\"a\"}}]}\n";
    const std::string error = R"({"kind":"error","message":"响应流异常（单行过长），已中止"})";
    // Exactly at the limit is allowed; one byte more is not, whether or not its line feed came.
    for (const bool fed : {false, true}) {
        ChatStream stream;
        // A normal line first shows that the limit is counted per line: these bytes must not eat
        // into the allowance of the long line that follows.
        EXPECT_EQ(stream.feed(head).size(), 1u);
        const std::string chunk(64 * 1024, 'x');
        std::size_t sent = 0;
        std::vector<Json> events;
        while (sent < kMaxLineBytes) {
            // The last piece is shortened to land exactly on the limit. With a limit of 100 KiB,
            // for example, the pieces would be 64 and 36 KiB.
            const std::size_t size = std::min(chunk.size(), kMaxLineBytes - sent);
            events = stream.feed(std::string_view(chunk).substr(0, size));
            // Nothing may be reported while the open line is still within the limit.
            ASSERT_TRUE(events.empty());
            sent += size;
        }
        // The byte over the limit. With "x" alone the line is still open, so the length has to be
        // checked as bytes arrive and not just when a line is complete.
        events = stream.feed(fed ? "x\n" : "x");
        ASSERT_EQ(events.size(), 1u) << fed;
        EXPECT_EQ(events[0], parse(error.c_str()));
        EXPECT_EQ(stream.state(), ChatStream::State::Aborted);
        // Aborted is final: neither [DONE] nor finish adds a "done" after the error, so the caller
        // gets a single ending.
        EXPECT_TRUE(stream.feed("data: [DONE]\n").empty());
        EXPECT_TRUE(stream.finish().empty());
    }
    // The line feed is not counted in the length. The full line has no "data:" in front, so it is
    // skipped and the stream goes on reading.
    ChatStream atLimit;
    EXPECT_TRUE(atLimit.feed(std::string(kMaxLineBytes, 'x') + "\n").empty());
    EXPECT_EQ(atLimit.state(), ChatStream::State::Reading);
}

// A parser that calls itself for each bracket could use up the stack on a million of them. The
// line is 1,000,017 bytes long, so kMaxLineBytes must not drop below that, or feed would return
// the error event instead of nothing.
TEST(ChatStream, DeeplyNestedLinesAreIgnoredWithoutRecursing) {
    const std::string deep = "data: {\"choices\":" + std::string(1'000'000, '[') + "\n";
    ChatStream stream;
    EXPECT_TRUE(stream.feed(deep).empty());
    // The stream still works after the skipped line, and brackets inside a string must not be
    // taken for nesting.
    EXPECT_TRUE(stream.feed("data: {\"choices\":[{\"delta\":{\"content\":\"[[[\"}}]}\n").size() ==
                1);
}

// Text lines are read without building a value; odd shapes and repeated keys
// must read as they do in a parsed value, where the last of a key wins.
TEST(ChatStream, OddChunksReadAsTheParsedValueReadsThem) {
    // Most rows carry no finish reason that survives, so they end with this same event.
    const Json done = parse(R"({"kind":"done","finish_reason":null})");
    // The JSON library reads a braced list of pairs that start with a string as an object, so this
    // gives {"kind":"delta","text":t}.
    const auto text = [](const char* t) { return Json{{"kind", "delta"}, {"text", t}}; };
    const struct {
        const char* line;
        // A repeated key replaces the whole earlier value: a second "choices" of [] takes the text
        // of the first with it, and a second one without a finish reason loses "stop". Only
        // element 0 of choices is read, so [1,{...}] gives no text. Text after the closing brace
        // voids the line, and a "choices" inside "x" or inside a top-level array does not count.
        std::vector<Json> events;
    } cases[] = {
        {R"({"choices":[{"delta":{"content":"a","content":"b"}}]})", {text("b"), done}},
        {R"({"choices":[{"delta":{"content":"a","content":null}}]})", {done}},
        {R"({"choices":[{"delta":{"content":"a"}}],"choices":[]})", {done}},
        {R"({"choices":[{"finish_reason":"stop","delta":{}}],"choices":[{"delta":{}}]})", {done}},
        {R"({"choices":[{"delta":{"content":"a"},"delta":{}}]})", {done}},
        {R"({"choices":[{"delta":{"tool_calls":[{"id":"c"}],"tool_calls":[],"content":"t"}}]})",
         {text("t"), done}},
        {R"({"usage":{"prompt_tokens":1},"usage":null,"choices":[{"delta":{"content":"u"}}]})",
         {text("u"), done}},
        {R"({"usage":null,"usage":{"prompt_tokens":1},"choices":[{"delta":{"content":"u"}}]})",
         {parse(R"({"kind":"usage","prompt":1,"completion":0,"cached":0})"), done}},
        {R"({"choices":{"0":{"delta":{"content":"x"}}}})", {done}},
        {R"({"choices":[1,{"delta":{"content":"x"}}]})", {done}},
        {R"({"choices":[{"delta":{"content":"x"}},{"delta":{"content":"y"}}]})", {text("x"), done}},
        {R"([{"choices":[{"delta":{"content":"x"}}]}])", {done}},
        {R"({"choices":[{"delta":"text"}]})", {done}},
        {R"({"choices":[{"delta":{"reasoning_content":"","content":"c"}}]})", {text("c"), done}},
        {R"({"choices":[{"delta":{"content":["x"],"x":{"content":"y"}}}]})", {done}},
        {R"({"x":{"choices":[{"delta":{"content":"nested"}}]}})", {done}},
        {R"({"choices":[{"delta":{"content":"a"}}]} trailing)", {done}},
    };
    // The prefix and line feed make each row a complete data line, so the result depends on the
    // JSON alone.
    for (const auto& c : cases)
        EXPECT_EQ(readWhole("data: " + std::string(c.line) + "\n"), c.events) << c.line;
}

} // namespace
} // namespace zorvi::host::ai
