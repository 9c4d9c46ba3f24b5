/*
 * Holds five JSON readers to the same limits on nesting and, for three of them, on size. A table
 * wraps each reader in a function that turns its own way of failing (a variant, an optional, an
 * exception) into an optional message, so one loop can test them all. The chat stream is also
 * tested as a whole, because there a refused line must not end the reading.
 */
#include "host/ai/chat_stream.hpp"
#include "host/ai/line_summary.hpp"
#include "host/update/manifest.hpp"
#include "ui/ai/tools/tool_call.hpp"
#include "ui/model/project_file.hpp"
#include "zorvi/engine/json_reading.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <variant>

namespace {

using Refusal = std::optional<std::string>;

// 200,000 nested arrays and one more member: 400 KB that once overflowed the
// stack of every reader that copied the value.
std::string deepArrays() {
    // The brackets balance and the text is valid JSON, so depth is the one reason to refuse it.
    return R"({"a":)" + std::string(200'000, '[') + std::string(200'000, ']') + R"(,"top":"T"})";
}

// 600 KB, under every reader's size bound.
std::string deepObjects() {
    std::string text;
    // Each turn adds five characters and the closing brace a sixth, so 100,000 levels come to
    // 600,001 bytes with the "1" in the middle.
    for (int i = 0; i < 100'000; ++i) text += R"({"a":)";
    return text + "1" + std::string(100'000, '}');
}

// One reader: how it answers a text, in its own style (none when it reads it).
struct Reader {
    std::string name;
    std::function<Refusal(const std::string&)> read;
    std::string accepted; // a text it reads
    std::string tooDeep;  // its answer to the deep texts
};

// Built once, on the first call. `accepted` and `tooDeep` are specific to a reader, so a new
// reader needs both.
const std::vector<Reader>& readers() {
    static const std::vector<Reader> all = {
        {"project file",
         [](const std::string& text) -> Refusal {
             // parseProject answers with either a project or a message; the string alternative is
             // the refusal.
             const auto opened = zorvi::ui::parseProject(text);
             if (const auto* message = std::get_if<std::string>(&opened)) return *message;
             return std::nullopt;
         },
         R"({"schemaVersion":1,"tree":{"topEventId":"","nodes":{}}})",
         "JSON nesting deeper than 512 levels"},
        {"tool call arguments",
         [](const std::string& text) -> Refusal {
             const auto call = zorvi::ui::ai::parseToolCall("c1", "get_node", text);
             if (!call.argError) return std::nullopt;
             // Besides the error, a refused call must carry an empty object as its arguments, not
             // a partly read value.
             EXPECT_EQ(call.args, zorvi::ui::Json::object());
             // Cuts the message at the first ASCII "(". The expected prefix ends in the full-width
             // "（", a different character, so it survives the cut.
             return call.argError->substr(0, call.argError->find('('));
         },
         R"({"id":"G1"})", "本次调用的参数不是合法 JSON，无法解析（"},
        {"update manifest",
         [](const std::string& text) -> Refusal {
             // Catches ManifestError alone: an exception of another type escapes and fails the
             // test, so the reader has to translate what its parser throws.
             try {
                 zorvi::host::update::parse_manifest(text);
                 return std::nullopt;
             } catch (const zorvi::host::update::ManifestError& error) {
                 return error.what();
             }
         },
         R"({"version":"1.2.0"})", "nested too deeply"},
        {"stream line",
         [](const std::string& text) -> Refusal {
             // This reader gives no reason, just an empty result, so fixed words stand in for its
             // message.
             if (zorvi::host::ai::summarize_line(text)) return std::nullopt;
             return "not read";
         },
         R"({"choices":[{"delta":{"content":"x"}}]})", "not read"},
        {"engine input",
         [](const std::string& text) -> Refusal {
             try {
                 zorvi::engine::read_json(text);
                 return std::nullopt;
             } catch (const zorvi::engine::JsonTextError& error) {
                 return error.what();
             }
         },
         R"({"top":"T","gates":[],"events":[]})", "JSON nesting deeper than 512 levels"},
    };
    return all;
}

TEST(ReaderLimits, EveryReaderRefusesDeepTextInItsOwnWords) {
    for (const Reader& reader : readers()) {
        // Shows first that the reader takes a good text; a reader that refused everything would
        // otherwise pass the rest.
        EXPECT_EQ(reader.read(reader.accepted), std::nullopt) << reader.name;
        for (const std::string& text : {deepArrays(), deepObjects()}) {
            const Refusal refusal = reader.read(text);
            // Must be fatal, because the next line dereferences the refusal.
            ASSERT_TRUE(refusal) << reader.name;
            EXPECT_TRUE(refusal->starts_with(reader.tooDeep)) << reader.name << ": " << *refusal;
        }
    }
}

TEST(ReaderLimits, TheStreamSkipsADeepLineAndGoesOn) {
    zorvi::host::ai::ChatStream stream;
    // Both lines arrive in a single feed, so the one event expected below can come only from the
    // second, and the state must still be Reading.
    const auto events = stream.feed("data: " + deepArrays() + "\n" +
                                    R"(data: {"choices":[{"delta":{"content":"好"}}]})" + "\n");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["text"], "好");
    EXPECT_EQ(stream.state(), zorvi::host::ai::ChatStream::State::Reading);
}

TEST(ReaderLimits, HugeTextIsRefusedBeforeParsing) {
    // Valid JSON just over the bound: only the size can refuse it.
    const std::string huge =
        R"({"schemaVersion":1,"x":")" + std::string(zorvi::engine::kMaxJsonBytes, 'x') + R"("})";
    // The filler alone is kMaxJsonBytes long, so the keys and quotes around it push the text over
    // the bound.
    const auto opened = zorvi::ui::parseProject(huge);
    ASSERT_TRUE(std::holds_alternative<std::string>(opened));
    EXPECT_EQ(std::get<std::string>(opened), "JSON text larger than 64 MiB");
    EXPECT_TRUE(zorvi::ui::ai::parseToolCall("c1", "get_node", huge).argError);
    EXPECT_THROW(zorvi::engine::read_json(huge), zorvi::engine::JsonTextError);
}

} // namespace
