// The update commands over HTTPS against a server of the test's own: the
// manifest check and its failures, the streamed download with its progress
// events and failures, and the skipped version through the command table.
#include "host/ai/tests/trusted_certificate.hpp"
#include "host/await_result.hpp"
#include "host/event_channel.hpp"
#include "host/update/download.hpp"
#include "host/update/tests/fake_update_server.hpp"
#include "host/update/update_commands.hpp"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QTcpServer>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace zorvi::host::update {
namespace {

using ai::testing::TestCertificate;
using ai::testing::TrustedCertificate;
using testing::FakeUpdateServer;
using testing::Route;

// A file that cannot be opened reads as an empty string, so a comparison with expected text also
// shows that the file is there.
std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Runs the commands as a caller would, through a command table, against a server and a folder that
// are new for each test. Tests change the settings or add routes first and then call invoke or
// fetch.
class UpdateCommands : public ::testing::Test {
protected:
    // One certificate serves the whole suite. It has to exist before a fixture is constructed,
    // because the members below are initialised from it.
    static void SetUpTestSuite() { certificate = new TestCertificate(TestCertificate::make()); }
    static void TearDownTestSuite() { delete certificate; }

    void SetUp() override {
        char pattern[] = "/tmp/zorvi-update-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        // The port is known by now, since the server member began listening when the fixture was
        // constructed.
        settings.manifestUrl = server.url("/binary/latest.json");
        settings.current = "0.1.3";
        settings.platform = "linux";
        settings.manifestConnect = std::chrono::milliseconds(300);
        // Short, so that the silent route fails quickly; the expected text of 0.6 seconds in
        // CheckFailures comes from this value.
        settings.manifestTotal = std::chrono::milliseconds(600);
        settings.stateFile = [this] { return dir / "Zorvi" / "update.json"; };
        settings.downloadFolder = [this] { return dir; };
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Builds a new table from the current settings on each call. A changed setting therefore takes
    // effect at the next call, and nothing but the files on disk carries over from one call to
    // another.
    CommandResult invoke(const char* name, Json args = Json::object()) {
        CommandTable table;
        register_update_commands(table, settings);
        return await_result(table.invoke(name, args));
    }
    // Downloads with a progress channel and gathers its events. The list is not cleared, so a
    // second fetch in one test adds to the events of the first.
    CommandResult fetch(const std::string& url, std::optional<std::string> sha256 = {}) {
        const EventChannel channel([this](Json event) { events.push_back(std::move(event)); });
        Json args = {{"url", url}, {"on", channel.id()}};
        if (sha256) args["sha256"] = *sha256;
        CommandResult result = invoke("download_update", args);
        // The channel is local to this function, so whatever it still has to deliver must arrive
        // before the return.
        QCoreApplication::processEvents(); // events queued with the answer
        return result;
    }
    std::vector<std::pair<std::uint64_t, std::uint64_t>> progress() const {
        std::vector<std::pair<std::uint64_t, std::uint64_t>> seen;
        for (const Json& e : events) seen.emplace_back(e["downloaded"], e["total"]);
        return seen;
    }
    // Events at least kProgressStep apart, each carrying `total`, and a final
    // one with everything; how many depends on how the body came in pieces.
    void expect_steps(std::uint64_t size, std::uint64_t total) const {
        const auto seen = progress();
        // These two must stop the function on failure, since back() below needs an event. For
        // 614400 bytes and a step of 256 KiB, 614400 / 262144 = 2, so at most 3 events may come:
        // two steps and the end.
        ASSERT_GE(seen.size(), 2u);
        ASSERT_LE(seen.size(), size / kProgressStep + 1);
        std::uint64_t previous = 0;
        // Leaves out the last event, which may follow the one before it by less than a step.
        // Writing i + 1 < size also avoids subtracting from an unsigned zero.
        for (std::size_t i = 0; i + 1 < seen.size(); ++i) {
            EXPECT_GE(seen[i].first - previous, kProgressStep) << i;
            EXPECT_EQ(seen[i].second, total) << i;
            previous = seen[i].first;
        }
        // The end carries the real size as its total even where the earlier events said 0.
        EXPECT_EQ(seen.back(), std::make_pair(size, size));
    }

    static TestCertificate* certificate;
    // Declared before the server, so it is constructed first and is destroyed after the server has
    // gone.
    TrustedCertificate trusted{certificate->certificate};
    FakeUpdateServer server{*certificate};
    UpdateSettings settings;
    std::filesystem::path dir;
    std::vector<Json> events;
};

TestCertificate* UpdateCommands::certificate = nullptr;

// The size equals the length of the text, so the pattern is sent exactly once. The text must not
// be empty, since the server divides by the pattern's length.
Route manifest(const char* text, int status = 200) {
    return Route{status, text, std::strlen(text)};
}

// The manifest comes with status 500 and must still be read; the link is the one listed for linux,
// the platform set in the fixture.
TEST_F(UpdateCommands, CheckReadsTheManifestForThisPlatformWhateverTheStatus) {
    server.route(
        "/binary/latest.json",
        manifest(
            R"({"version": "0.2.0", "notes": "新功能", "downloads": {"linux": "https://d/z.deb"}})",
            500));
    const CommandResult result = invoke("check_update");
    ASSERT_TRUE(result.ok) << result.value.dump();
    EXPECT_EQ(
        result.value.dump(),
        R"({"current":"0.1.3","latest":"0.2.0","has_update":true,"notes":"新功能","url":"https://d/z.deb"})");
}

TEST_F(UpdateCommands, CheckFailures) {
    // Listening and closing again yields a port number at which nothing answers, so the connection
    // is refused at once instead of timing out.
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    const std::string refused = "https://127.0.0.1:" + std::to_string(closed.serverPort()) + "/";
    closed.close();
    server.route("/bad", manifest("<html>"));
    // A repeated key has to reach the caller as a parse failure with the reader's own message
    // after the prefix.
    server.route("/twice", manifest(R"({"version": "1.0.0", "version": "2.0.0"})"));
    server.route("/silent", Route{.silent = true});
    const struct {
        std::string url;
        std::string prefix;
        std::string rest; // empty: anything
    } cases[] = {
        {server.url("/bad"), "清单解析失败：", ""},
        {server.url("/twice"), "清单解析失败：", "duplicate field `version`"},
        {refused, "联网失败：", "Connection refused"},
        {server.url("/silent"), "联网失败：", "请求超时（0.6 秒）"},
    };
    for (const auto& c : cases) {
        settings.manifestUrl = c.url;
        const CommandResult result = invoke("check_update");
        ASSERT_FALSE(result.ok) << c.url;
        const std::string message = result.value.get<std::string>();
        EXPECT_TRUE(message.starts_with(c.prefix)) << message;
        // An empty rest is found at position 0, so those cases check the prefix alone.
        EXPECT_NE(message.find(c.rest), std::string::npos) << message;
    }
}

TEST_F(UpdateCommands, TheSkippedVersionOutlivesTheTable) {
    // No state file exists yet, which reads as null and not as an error.
    EXPECT_EQ(invoke("update_get_skipped").value, nullptr);
    ASSERT_TRUE(invoke("update_set_skipped", {{"version", "0.2.0"}}).ok);
    EXPECT_EQ(invoke("update_get_skipped").value, "0.2.0");
    EXPECT_EQ(contents(dir / "Zorvi" / "update.json"), "{\n  \"skipped\": \"0.2.0\"\n}");
    // update.json is a plain file by now, so a path that leads through it cannot be made. The
    // system's text must be the whole answer, without a prefix.
    settings.stateFile = [this] { return dir / "Zorvi" / "update.json" / "x"; };
    const CommandResult refused = invoke("update_set_skipped", {{"version", "0.2.1"}});
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.value, "Not a directory (os error 20)");
}

// The body is 614400 bytes, more than two steps of 262144, so there is room for progress events
// before the end. The file must match the body byte for byte, and its partial file must be gone
// once the download has succeeded.
TEST_F(UpdateCommands, ADownloadWithALengthReportsEvery256KiBAndTheEnd) {
    const Route route{200, "0123456789abcdef", 600 * 1024};
    server.route("/z/zorvi-0.2.0.deb", route);
    const CommandResult result = fetch(server.url("/z/zorvi-0.2.0.deb"));
    ASSERT_TRUE(result.ok) << result.value.dump();
    EXPECT_EQ(result.value, (dir / "zorvi-0.2.0.deb").string());
    EXPECT_EQ(contents(dir / "zorvi-0.2.0.deb"), FakeUpdateServer::body(route).toStdString());
    EXPECT_FALSE(std::filesystem::exists(partial_path(dir / "zorvi-0.2.0.deb")));
    expect_steps(614400, 614400);
}

TEST_F(UpdateCommands, ADownloadWithoutALengthReportsTotalZeroUntilTheEnd) {
    // The path ends in a slash, so the file gets the fallback name "zorvi-update". The last value
    // turns the length off, so the body goes out in chunks.
    server.route("/z/", Route{200, "xyz", 600 * 1024, false});
    // A finished download must replace an older file of the same name.
    std::ofstream(dir / "zorvi-update") << "older installer";
    const CommandResult result = fetch(server.url("/z/"));
    ASSERT_TRUE(result.ok) << result.value.dump();
    EXPECT_EQ(result.value, (dir / "zorvi-update").string());
    EXPECT_EQ(std::filesystem::file_size(dir / "zorvi-update"), 614400u);
    expect_steps(614400, 0);
}

// Each way to fail must give its own message, and a file saved earlier under the same name must
// survive.
TEST_F(UpdateCommands, DownloadFailuresLeaveAnEarlierFileWhole) {
    std::ofstream(dir / "cut.deb") << "older installer";
    // Announces 614400 bytes but closes after 307200. The next route is cut at the same place
    // without a length, where the missing last chunk is the only sign.
    server.route("/cut.deb", Route{200, "ab", 600 * 1024, true, 300 * 1024});
    server.route("/cut-chunked.deb", Route{200, "ab", 600 * 1024, false, 300 * 1024});
    const struct {
        std::string url;
        std::string prefix;
        std::string rest;
    } cases[] = {
        {server.url("/missing.deb"), "下载失败：HTTP 404 Not Found", ""},
        {server.url("/cut.deb"), "下载中断：", ""},
        {server.url("/cut-chunked.deb"), "下载中断：", ""},
        {"http://127.0.0.1:1/x.deb", "不支持的下载链接", ""},
        {"HTTPS://127.0.0.1:1/x.deb", "不支持的下载链接", ""},
        {"https://127.0.0.1:1/x.deb", "下载失败：", "Connection refused"},
    };
    // The two links refused as unsupported point at port 1 like the last one. A connection attempt
    // would give the other message, so the scheme is judged first, and "HTTPS" in capitals does
    // not pass.
    for (const auto& c : cases) {
        const CommandResult result = fetch(c.url);
        ASSERT_FALSE(result.ok) << c.url;
        const std::string message = result.value.get<std::string>();
        EXPECT_TRUE(message.starts_with(c.prefix)) << message;
        EXPECT_NE(message.find(c.rest), std::string::npos) << message;
    }
    EXPECT_EQ(contents(dir / "cut.deb"), "older installer");
    // What had arrived before the cut stays in the partial file, beside the untouched installer.
    EXPECT_GT(std::filesystem::file_size(partial_path(dir / "cut.deb")), 0u);
    EXPECT_FALSE(std::filesystem::exists(dir / "missing.deb"));
}

TEST_F(UpdateCommands, AnUnwritableFolderGivesTheSystemsText) {
    server.route("/a.deb", Route{200, "a", 1000});
    std::ofstream(dir / "plain") << "x";
    // The download folder is itself a plain file, so nothing can be created in it; the server's
    // answer is fine and the failure is local.
    settings.downloadFolder = [this] { return dir / "plain"; };
    const CommandResult result = fetch(server.url("/a.deb"));
    ASSERT_FALSE(result.ok);
    EXPECT_EQ(result.value, "Not a directory (os error 20)");
}

TEST_F(UpdateCommands, TheDigestDecidesWhetherTheFileIsKept) {
    const Route route{200, "zorvi", 300 * 1024};
    server.route("/a.deb", route);
    // toHex gives lower-case digits. They are raised to capitals here so that the comparison has
    // to accept either case.
    const std::string digest =
        QCryptographicHash::hash(FakeUpdateServer::body(route), QCryptographicHash::Sha256)
            .toHex()
            .toUpper()
            .toStdString();
    ASSERT_TRUE(fetch(server.url("/a.deb"), digest).ok);
    EXPECT_EQ(std::filesystem::file_size(dir / "a.deb"), 300u * 1024);

    // Removed so that the checks below show what the second download leaves behind, not the first.
    std::filesystem::remove(dir / "a.deb");
    // A digest of the right length but the wrong value. Unlike a cut download, a complete body
    // that fails the check must leave no partial file either.
    const CommandResult wrong = fetch(server.url("/a.deb"), std::string(64, '0'));
    ASSERT_FALSE(wrong.ok);
    EXPECT_EQ(wrong.value, "下载校验失败");
    EXPECT_FALSE(std::filesystem::exists(dir / "a.deb"));
    EXPECT_FALSE(std::filesystem::exists(partial_path(dir / "a.deb")));
}

// The first call lacks "on" and the second lacks "version". Both must come back as failed results,
// not as exceptions out of invoke.
TEST_F(UpdateCommands, ArgumentsAreCheckedFirst) {
    const CommandResult result = invoke("download_update", {{"url", "https://x/y"}});
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(invoke("update_set_skipped").ok);
}

} // namespace
} // namespace zorvi::host::update
