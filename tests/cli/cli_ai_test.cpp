// zorvi-cli's AI commands as a process: a chat's events as lines through
// `invoke`, and `ai-key` against a keychain of the test's own (run through
// with_keyring.sh).
#include "host/ai/tests/fake_chat_service.hpp"
#include "tests/cli/cli_process.hpp"

#include <QUuid>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using zorvi::cli::testing::Outcome;
using zorvi::cli::testing::runCli;
using zorvi::host::ai::testing::FakeChatService;
using zorvi::host::ai::testing::ScriptedReply;

// Starts the CLI as a child process and compares its exit code and output streams. In the chat
// test the service that the CLI calls lives in this process: the reply is scripted first, the
// service's address goes into the arguments, and runCli keeps the event loop turning so that the
// service can answer. The key test walks one random provider name through setting, checking and
// deleting, so its steps depend on what earlier ones left in the keychain.
TEST(CliAi, InvokePrintsAChatsEventsAsLinesBeforeTheAnswer) {
    FakeChatService service;
    service.script(ScriptedReply{
        200,
        {{0, "data: {\"choices\":[{\"delta\":{\"content\":\"顶事件\"}}]}\n"},
         {10, "data: {\"choices\":[{\"delta\":{},\"finish_reason\":\"stop\"}]}\ndata: [DONE]\n"}}});
    const nlohmann::json args = {
        {"docId", "d"},      {"provider", "openai"},
        {"model", "gpt-4o"}, {"baseUrl", service.baseUrl().toStdString()},
        {"key", "sk-cli"},   {"messages", {{{"role", "user"}, {"content", "火灾"}}}},
        {"thinking", false}, {"json", false},
        {"tools", nullptr}};
    const Outcome run = runCli({"invoke", "ai_chat", QString::fromStdString(args.dump())});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out, "{\"kind\":\"delta\",\"text\":\"顶事件\"}\n"
                       "{\"kind\":\"done\",\"finish_reason\":\"stop\"}\n"
                       "null\n");
}

// The random provider name keeps the test away from entries already in the keychain, and the
// random key cannot turn up in the output by chance.
TEST(CliAi, KeysAreSetCheckedAndDeletedWithoutShowingThem) {
    const QString provider = "cli-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
    const std::string key = "sk-" + QUuid::createUuid().toString(QUuid::Id128).toStdString();
    struct Step {
        const char* label;
        QStringList args;
        QByteArray input;
        int code;
        std::string out;
        std::string errHas;
    };
    // The order matters: status is false before the set, true after it and false again after the
    // delete, and the second delete must then exit with 1.
    const Step steps[] = {
        {"nothing stored", {"ai-key", "status", provider}, {}, 0, "false\n", ""},
        {"set from standard input",
         {"ai-key", "set", provider},
         QByteArray::fromStdString(key) + "\r\n",
         0,
         "",
         ""},
        {"stored", {"ai-key", "status", provider}, {}, 0, "true\n", ""},
        {"deleted", {"ai-key", "delete", provider}, {}, 0, "", ""},
        {"gone", {"ai-key", "status", provider}, {}, 0, "false\n", ""},
        {"deleting again", {"ai-key", "delete", provider}, {}, 1, "", "zorvi-cli ai-key: "},
        {"no key given", {"ai-key", "set", provider}, "", 2, "", "no key on standard input"},
        {"unknown action", {"ai-key", "show", provider}, {}, 2, "", "unknown action 'show'"},
    };
    for (const Step& step : steps) {
        const Outcome run = runCli(step.args, step.input);
        EXPECT_EQ(run.code, step.code) << step.label << ": " << run.err;
        EXPECT_EQ(run.out, step.out) << step.label;
        EXPECT_NE(run.err.find(step.errHas), std::string::npos) << step.label << ": " << run.err;
        // Both streams are searched at each step, so an error message that echoes the key fails
        // the test too.
        EXPECT_EQ((run.out + run.err).find(key), std::string::npos) << step.label;
    }
}

} // namespace
