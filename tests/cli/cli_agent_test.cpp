// zorvi-cli ai as a process against a chat service on 127.0.0.1 that answers
// round by round: the requests it sends, what it prints and the tree it saves.
#include "host/ai/tests/fake_chat_service.hpp"
#include "tests/cli/cli_process.hpp"

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

using nlohmann::ordered_json;
using zorvi::cli::testing::Outcome;
using zorvi::cli::testing::runCli;
using zorvi::host::ai::testing::FakeChatService;
using zorvi::host::ai::testing::ScriptedChunk;
using zorvi::host::ai::testing::ScriptedReply;

struct Call {
    std::string id;
    std::string name;
    ordered_json arguments;
};

QByteArray event(const ordered_json& chunk) {
    return QByteArray::fromStdString("data: " + chunk.dump() + "\n\n");
}

// One streamed answer: its text, then its tool calls, then the end.
ScriptedReply answer(const std::string& text, const std::vector<Call>& calls = {}) {
    std::vector<ScriptedChunk> chunks;
    if (!text.empty())
        chunks.push_back({0, event({{"choices", {{{"delta", {{"content", text}}}}}}})});
    ordered_json toolCalls = ordered_json::array();
    for (std::size_t i = 0; i < calls.size(); ++i)
        toolCalls.push_back(
            {{"index", i},
             {"id", calls[i].id},
             {"type", "function"},
             {"function", {{"name", calls[i].name}, {"arguments", calls[i].arguments.dump()}}}});
    if (!calls.empty())
        chunks.push_back({0, event({{"choices", {{{"delta", {{"tool_calls", toolCalls}}}}}}})});
    chunks.push_back({0, event({{"choices",
                                 {{{"delta", ordered_json::object()},
                                   {"finish_reason", calls.empty() ? "stop" : "tool_calls"}}}}})});
    chunks.push_back({0, "data: [DONE]\n\n"});
    return {200, chunks, false};
}

const char* kTree = R"({
  "schemaVersion": 1,
  "meta": {"name": "供电", "createdAt": "2026-12-15T10:00:00.000Z", "updatedAt": "2026-12-15T10:00:00.000Z"},
  "tree": {
    "topEventId": "T",
    "nodes": {
      "T": {"kind": "top", "id": "T", "label": "供水中断", "gate": {"type": "or"}, "children": ["M1", "D1"]},
      "M1": {"kind": "intermediate", "id": "M1", "label": "两台泵均失效", "gate": {"type": "and"}, "children": ["X1", "X2"]},
      "X1": {"kind": "basic", "id": "X1", "label": "1号泵失效", "prob": 0.1},
      "X2": {"kind": "basic", "id": "X2", "label": "2号泵失效", "prob": 0.2},
      "D1": {"kind": "undeveloped", "id": "D1", "label": "电源失效"}
    }
  },
  "layout": {}
})";

class CliAgent : public ::testing::Test {
protected:
    QTemporaryDir home;
    FakeChatService service;
    std::string file = home.filePath("tree.zorvi").toStdString();

    CliAgent() { std::ofstream(file) << kTree; }

    Outcome run(QStringList extra) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("ZORVI_AI_KEY", "sk-agent");
        QStringList args{"ai",         QString::fromStdString(file),
                         "--provider", "custom",
                         "--model",    "m1",
                         "--base-url", service.baseUrl()};
        return runCli(args + extra, {}, env);
    }

    ordered_json request(std::size_t n) const {
        return ordered_json::parse(service.requests().at(n).body.toStdString());
    }

    // The content of the tool message answering `callId` in request `n`.
    ordered_json toolAnswer(std::size_t n, const std::string& callId) const {
        const ordered_json body = request(n);
        for (const ordered_json& message : body["messages"])
            if (message.value("tool_call_id", "") == callId)
                return ordered_json::parse(message["content"].get<std::string>());
        return nullptr;
    }

    ordered_json saved() const {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return ordered_json::parse(text.str())["tree"]["nodes"];
    }

    void scriptSixRounds() {
        service.queue({
            answer("我来展开电源。",
                   {{"c1",
                     "add_child",
                     {{"parent", "D1"}, {"label", "市电中断"}, {"kind", "basic"}, {"prob", 0.01}}},
                    {"c2",
                     "add_child",
                     {{"parent", "D1"}, {"label", "备用电源失效"}, {"kind", "basic"}}},
                    {"c3", "delete", {{"id", "X2"}}}}),
            answer("", {{"c4",
                         "ask_user",
                         {{"question", "还要考虑哪一维？"}, {"options", {"人", "机"}}}}}),
            answer(
                "",
                {{"c5",
                  "add_child",
                  {{"parent", "M2"}, {"label", "备用电源失效"}, {"kind", "basic"}, {"prob", 0.02}}},
                 {"c6", "compute", ordered_json::object()}}),
            answer("", {{"c7", "get_tree", ordered_json::object()}}),
            answer("", {{"c8", "get_node", {{"id", "M2"}}}}),
            answer("供电这一支已补全。"),
        });
    }
};

TEST_F(CliAgent, BuildsTheTreeRoundByRoundAndSavesIt) {
    scriptSixRounds();
    const Outcome out = run({"--message", "展开电源", "--yes", "--answer", "机"});
    ASSERT_EQ(out.code, 0) << out.err;
    ASSERT_EQ(service.requests().size(), 6u);

    const ordered_json first = request(0);
    EXPECT_EQ(first["model"], "m1");
    EXPECT_EQ(first["messages"][0]["role"], "system");
    EXPECT_EQ(first["messages"][1]["role"], "user");
    EXPECT_EQ(first["messages"][1]["content"], "展开电源");
    EXPECT_EQ(first["tools"].size(), 13u);
    EXPECT_EQ(service.requests()[0].headers.value("authorization"), "Bearer sk-agent");

    // The promotion renumbers D1; the second call on D1 is refused naming M2.
    EXPECT_EQ(toolAnswer(1, "c1")["renamed"], (ordered_json{{"from", "D1"}, {"to", "M2"}}));
    EXPECT_NE(
        toolAnswer(1, "c2")["error"].get<std::string>().find("D1 本轮已展开并重编号为中间事件 M2"),
        std::string::npos);
    EXPECT_EQ(toolAnswer(1, "c3")["ok"], true);
    EXPECT_EQ(toolAnswer(2, "c4")["data"], "机");
    EXPECT_EQ(toolAnswer(3, "c6")["ok"], true);
    const ordered_json sixth = request(5)["messages"];
    EXPECT_EQ(sixth.back()["role"], "user");
    EXPECT_EQ(sixth.back()["content"].get<std::string>().rfind("<system-reminder>", 0), 0u);

    const ordered_json nodes = saved();
    EXPECT_EQ(nodes["M1"]["children"], (ordered_json{"X1"})); // X2 deleted (its id reused below)
    EXPECT_FALSE(nodes.contains("D1"));
    EXPECT_EQ(nodes["T"]["children"], (ordered_json{"M1", "M2"}));
    EXPECT_EQ(nodes["M2"]["label"], "电源失效");
    std::vector<std::string> under;
    for (const auto& id : nodes["M2"]["children"])
        under.push_back(nodes[id.get<std::string>()]["label"]);
    EXPECT_EQ(under, (std::vector<std::string>{"市电中断", "备用电源失效"}));

    EXPECT_EQ(out.out, "我来展开电源。\n供电这一支已补全。\n");
    EXPECT_NE(out.err.find("[done] 展开 D1「电源失效」→ 中间事件 M2，加子事件「市电中断」→ X3"),
              std::string::npos)
        << out.err;
    EXPECT_NE(out.err.find("[done] 用户选择：机"), std::string::npos) << out.err;
}

TEST_F(CliAgent, WithoutYesADeletionIsSkippedAndAQuestionWithoutAnswerIsStopped) {
    scriptSixRounds();
    const Outcome out = run({"--message", "展开电源", "-o", home.filePath("out.zorvi")});
    ASSERT_EQ(out.code, 0) << out.err;
    EXPECT_EQ(toolAnswer(1, "c3"), (ordered_json{{"ok", false}, {"error", "用户已跳过该操作"}}));
    EXPECT_EQ(toolAnswer(2, "c4")["data"], "（用户已停止）");
    EXPECT_NE(out.err.find("[skipped] 删除 X2"), std::string::npos) << out.err;
    // FILE stays as it was; OUT has the changes.
    EXPECT_TRUE(saved().contains("D1"));
    std::ifstream in(home.filePath("out.zorvi").toStdString());
    std::stringstream text;
    text << in.rdbuf();
    const ordered_json written = ordered_json::parse(text.str())["tree"]["nodes"];
    EXPECT_TRUE(written.contains("X2"));
    EXPECT_TRUE(written.contains("M2"));
}

TEST_F(CliAgent, AFailedRequestExitsOneAndLeavesTheFileAlone) {
    service.queue({answer("", {{"c1", "rename", {{"id", "X1"}, {"label", "新名"}}}}),
                   {500, {{0, R"({"error":{"message":"overloaded"}})"}}, false}});
    const std::string before = [&] {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }();
    const Outcome out = run({"--message", "改名", "--trace"});
    EXPECT_EQ(out.code, 1) << out.err;
    EXPECT_NE(out.out.find("**请求失败**："), std::string::npos) << out.out;
    std::ifstream in(file);
    std::stringstream after;
    after << in.rdbuf();
    EXPECT_EQ(after.str(), before);
    // The trace log comes last on standard error.
    EXPECT_NE(out.err.find("] 用户 改名"), std::string::npos) << out.err;
}

TEST_F(CliAgent, UsageAndFileErrorsExitTwo) {
    EXPECT_EQ(run({}).code, 2); // no --message
    std::ofstream(file) << "{ not a tree";
    const Outcome broken = run({"--message", "hi"});
    EXPECT_EQ(broken.code, 2);
    EXPECT_TRUE(service.requests().empty());
}

} // namespace
