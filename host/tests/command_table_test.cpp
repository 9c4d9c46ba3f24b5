/*
 * Checks how a command table dispatches a call: exact name lookup, decoding of arguments, and
 * turning a handler's exception into a failed result. The tests take the full table from
 * make_command_table or register small handlers of their own, invoke a command by name with a Json
 * value and get the CommandResult out of the returned future. On failure the result's value holds
 * the message, and nearly all messages are compared word for word, so rewording one in the host
 * breaks a test here.
 */
#include "host/await_result.hpp"
#include "host/command_table.hpp"
#include "host/commands.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>

namespace {

using zorvi::host::Arguments;
using zorvi::host::await_result;
using zorvi::host::CommandResult;
using zorvi::host::CommandTable;
using zorvi::host::Json;

TEST(CommandTable, NamesMustMatchExactly) {
    const CommandTable table = zorvi::host::make_command_table();
    // Near misses of real names: stray spaces, other case, a hyphen, a cut-off name, a plural and
    // the empty string. A lookup that trimmed, folded case or matched prefixes would accept one of
    // them.
    const char* unknown[] = {"analyze_tree ",
                             " analyze_tree",
                             "Analyze_tree",
                             "ANALYZE_TREE",
                             "analyze-tree",
                             "analyze_tre",
                             "",
                             "read_files",
                             "Read_file"};
    for (const char* name : unknown) {
        const CommandResult result = await_result(table.invoke(name, Json::object()));
        EXPECT_FALSE(result.ok) << name;
        // The name is echoed unchanged, so the empty name gives "unknown command: " with its
        // trailing space.
        EXPECT_EQ(result.value, Json(std::string("unknown command: ") + name)) << name;
    }
    // The list is compared in order, and the order is alphabetical, so a new command has to be
    // entered at its sorted place.
    EXPECT_EQ(table.names(),
              (std::vector<std::string>{"ai_cancel", "ai_chat", "ai_delete_key", "ai_key_status",
                                        "ai_list_models", "ai_set_key", "ai_test", "analyze_tree",
                                        "check_update", "download_update", "open_installer",
                                        "open_url", "read_file", "update_get_skipped",
                                        "update_set_skipped", "write_file", "write_file_base64"}));
}

// A command declaring one argument of each kind; it echoes what it decoded.
CommandTable probe_table(int& runs) {
    CommandTable table;
    // The handler keeps a reference to the caller's counter, so the counter must outlive the table
    // and each call made through it.
    table.add_sync("probe", [&runs](const Arguments& args) {
        Json decoded = Json::object();
        decoded["path"] = args.string("path");
        const std::optional<std::string> key = args.optional_string("key");
        decoded["key"] = key ? Json(*key) : Json();
        decoded["json"] = args.boolean("json");
        decoded["tools"] = args.any("tools");
        // Counted after the last accessor, so a decoding error raised by one of them leaves the
        // counter at 0.
        ++runs;
        return CommandResult::success(decoded);
    });
    return table;
}

TEST(CommandTable, DecodesDeclaredArgumentsBeforeTheHandlerRuns) {
    struct Case {
        const char* args;
        bool ok;
        const char* value; // the echo, or the failure message
    };
    // The failures cover three levels: arguments that are not an object, a required argument that
    // is absent, and one of the wrong type. Null counts as a wrong type for `path` but as no value
    // for `key`, and an undeclared argument such as `unknown` is dropped without an error.
    const Case cases[] = {
        {R"({"path":"a.zorvi","key":"k","json":true,"tools":[1]})", true,
         R"({"path":"a.zorvi","key":"k","json":true,"tools":[1]})"},
        // Null and absent are the same for "string or null" and for any JSON.
        {R"({"path":"","key":null,"json":false})", true,
         R"({"path":"","key":null,"json":false,"tools":null})"},
        {R"({"json":false,"path":"p","unknown":1})", true,
         R"({"path":"p","key":null,"json":false,"tools":null})"},
        {R"({"key":"k","json":true})", false, R"("command probe: argument `path`: missing")"},
        {R"({"path":null,"json":true})", false,
         R"("command probe: argument `path`: expected a string")"},
        {R"({"path":7,"json":true})", false,
         R"("command probe: argument `path`: expected a string")"},
        {R"({"path":"p","key":5,"json":true})", false,
         R"("command probe: argument `key`: expected a string or null")"},
        {R"({"path":"p"})", false, R"("command probe: argument `json`: missing")"},
        {R"({"path":"p","json":"true"})", false,
         R"("command probe: argument `json`: expected a boolean")"},
        {R"({"path":"p","json":1})", false,
         R"("command probe: argument `json`: expected a boolean")"},
        {R"([])", false, R"("command probe: arguments must be a JSON object")"},
        {R"(null)", false, R"("command probe: arguments must be a JSON object")"},
    };
    for (const Case& c : cases) {
        // A fresh counter for each case, so the check below sees this call alone.
        int runs = 0;
        const CommandTable table = probe_table(runs);
        const CommandResult result = await_result(table.invoke("probe", Json::parse(c.args)));
        EXPECT_EQ(result.ok, c.ok) << c.args;
        // The expected text is parsed and dumped again, so its spacing does not matter.
        EXPECT_EQ(result.value.dump(), Json::parse(c.value).dump()) << c.args;
        EXPECT_EQ(runs, c.ok ? 1 : 0) << c.args;
    }
}

TEST(CommandTable, HandlerExceptionsBecomeFailureStrings) {
    CommandTable table;
    // An exception derived from std::exception contributes its what() text after the command's
    // name.
    table.add_sync(
        "std", [](const Arguments&) -> CommandResult { throw std::runtime_error("disk on fire"); });
    // An int has no what(), so the table falls back to a fixed text.
    table.add_sync("other", [](const Arguments&) -> CommandResult { throw 42; });
    // This handler should return a future but throws before one exists, so the table has to make
    // the failed future itself.
    table.add("async", [](const Arguments&) -> QFuture<CommandResult> { throw std::bad_alloc(); });

    const CommandResult std_error = await_result(table.invoke("std", Json::object()));
    EXPECT_FALSE(std_error.ok);
    EXPECT_EQ(std_error.value, "command std: disk on fire");
    const CommandResult other = await_result(table.invoke("other", Json::object()));
    EXPECT_FALSE(other.ok);
    EXPECT_EQ(other.value, "command other: unknown error");
    const CommandResult async = await_result(table.invoke("async", Json::object()));
    EXPECT_FALSE(async.ok);
    // The wording of std::bad_alloc::what() is up to the standard library, so the type of the
    // value is checked and not its text.
    EXPECT_TRUE(async.value.is_string());
}

TEST(CommandTable, SyncAnswersAreReadyAndNamesAreRegisteredOnce) {
    CommandTable table;
    table.add_sync("ping", [](const Arguments&) { return CommandResult::success(nullptr); });
    const QFuture<CommandResult> future = table.invoke("ping", Json::object());
    // Checked with ASSERT because result() on an unfinished QFuture would block the test.
    ASSERT_TRUE(future.isFinished());
    EXPECT_TRUE(future.result().ok);
    EXPECT_TRUE(future.result().value.is_null());
    // A second registration under the same name throws instead of replacing the first handler.
    EXPECT_THROW(table.add_sync("ping", [](const Arguments&) { return CommandResult{}; }),
                 std::logic_error);
}

} // namespace
