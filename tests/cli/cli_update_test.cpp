// zorvi-cli update as a process: a manifest read offline, for this system or
// another version and platform, and downloads refused before anything is
// fetched.
#include "tests/cli/cli_process.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using zorvi::cli::testing::Outcome;

// Appends `args` after the word "update" and hands `input` to the process; the cases that name "-"
// as the manifest take their text from it. The empty default suits runs that need no input.
Outcome run_update(const QStringList& args, const std::string& input = {}) {
    return zorvi::cli::testing::runCli(QStringList{"update"} + args,
                                       QByteArray::fromStdString(input));
}

// Linux and Windows have a link but no version of their own, so the cases expect the top-level
// v0.2.0 for them. macOS has its own version, 0.1.3, which must win over the top-level one.
constexpr const char* kManifest = R"({"version": "v0.2.0", "notes": "修复",
    "downloads": {"linux": "https://d/z.deb", "windows": "https://d/z.exe"},
    "platforms": {"macos": {"version": "0.1.3", "url": "https://d/z.dmg"}}})";

TEST(CliUpdate, EvaluatePrintsTheUpdateInfo) {
    // Without --current the expected version is 0.1.3, so these literals change whenever that
    // default does. 0.1.3 against 0.1.3 and 0.2.1 against v0.2.0 give no update, while 0.2.0-rc.1
    // counts as older than v0.2.0. The options appear in both orders.
    const struct {
        QStringList options;
        const char* out;
    } cases[] = {
        {{"--platform", "linux"},
         R"({"current":"0.1.3","latest":"v0.2.0","has_update":true,"notes":"修复","url":"https://d/z.deb"})"},
        {{"--platform", "macos"},
         R"({"current":"0.1.3","latest":"0.1.3","has_update":false,"notes":"修复","url":"https://d/z.dmg"})"},
        {{"--current", "0.2.1", "--platform", "windows"},
         R"({"current":"0.2.1","latest":"v0.2.0","has_update":false,"notes":"修复","url":"https://d/z.exe"})"},
        {{"--platform", "linux", "--current", "0.2.0-rc.1"},
         R"({"current":"0.2.0-rc.1","latest":"v0.2.0","has_update":true,"notes":"修复","url":"https://d/z.deb"})"},
    };
    for (const auto& c : cases) {
        const Outcome run = run_update(QStringList{"evaluate", "-"} + c.options, kManifest);
        EXPECT_EQ(run.code, 0) << run.err;
        // Comparing the whole line fixes the key order, the "v" kept in `latest` and the single
        // newline at the end.
        EXPECT_EQ(run.out, std::string(c.out) + "\n");
    }
}

TEST(CliUpdate, AnUnreadableManifestFailsOnStandardError) {
    // Three ways to be unreadable: not JSON, a key given twice, and valid JSON without a version.
    // Standard output must stay empty so that a caller never takes an error for a result.
    for (const char* text : {"not json", R"({"version": "1.0.0", "version": "1.0.1"})", "{}"}) {
        const Outcome run = run_update({"evaluate", "-"}, text);
        EXPECT_EQ(run.code, 1) << text;
        EXPECT_EQ(run.out, "") << text;
        EXPECT_TRUE(run.err.starts_with("清单解析失败：")) << run.err;
    }
    // Exit code 2 covers calls that never get as far as judging a manifest: a missing file, an
    // option without its value even though the manifest is good, and an unknown subcommand.
    EXPECT_EQ(run_update({"evaluate", "/nonexistent/latest.json"}).code, 2);
    EXPECT_EQ(run_update({"evaluate", "-", "--current"}, kManifest).code, 2);
    EXPECT_EQ(run_update({"refresh"}).code, 2);
}

TEST(CliUpdate, DownloadFailuresGoToStandardError) {
    // Same host and port as the https case below, so the scheme alone explains the different
    // message. The https link passes that check and fails later, under another prefix.
    const Outcome plain = run_update({"download", "http://127.0.0.1:1/z.deb"});
    EXPECT_EQ(plain.code, 1);
    EXPECT_EQ(plain.out, "");
    EXPECT_EQ(plain.err, "不支持的下载链接\n");
    const Outcome refused = run_update({"download", "https://127.0.0.1:1/z.deb"});
    EXPECT_EQ(refused.code, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_TRUE(refused.err.starts_with("下载失败：")) << refused.err;
}

} // namespace
