/*
 * Checks the commands that hand links and installers to the desktop, and the function that starts
 * a program. The command tests replace the starter with a Recorder, run one command through its
 * table, wait for the result and compare the recorded launches with what desktop_launch builds for
 * the expected target. The StartDetached tests start real processes instead, one of them a script
 * that needs /bin/sh. The process's current directory is shared by the tests, so the one that
 * changes it puts it back.
 */
#include "host/await_result.hpp"
#include "host/shell.hpp"

#include <QDeadlineTimer>
#include <QDir>
#include <QTemporaryDir>
#include <QThread>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using zorvi::host::await_result;
using zorvi::host::CommandResult;
using zorvi::host::CommandTable;
using zorvi::host::Json;
using zorvi::host::Launch;

// Records what would have been started instead of starting it.
struct Recorder {
    // In call order; empty after a command means it was refused before reaching the starter.
    std::vector<Launch> launches;
    // Unset stands for a successful start, the same convention start_detached follows.
    std::optional<std::string> failure; // what every start answers

    // The starter captures `this`, so the Recorder must stay in place until the command has
    // finished. The table may be a temporary: in `await_result(recorder.table().invoke(...))` it
    // lives to the end of the full expression, past the wait.
    CommandTable table() {
        CommandTable table;
        zorvi::host::register_shell_commands(table, [this](const Launch& launch) {
            launches.push_back(launch);
            return failure;
        });
        return table;
    }
};

// Builds the expectation with desktop_launch itself, so the command tests do not depend on the
// platform's opener; only the DesktopLaunch test pins the program's name.
std::vector<Launch> launched(const char* target) {
    return {zorvi::host::desktop_launch(QString::fromUtf8(target))};
}

TEST(DesktopLaunch, HandsTheTargetToTheDesktopOpenerAsItsOnlyArgument) {
#if defined(Q_OS_LINUX)
    // The space stays inside the one argument: it neither splits the target nor gets
    // percent-encoded.
    EXPECT_EQ(zorvi::host::desktop_launch("https://a.example/x y"),
              (Launch{"xdg-open", {"https://a.example/x y"}}));
#else
    GTEST_SKIP() << "the opener checked here is the Linux one";
#endif
}

TEST(OpenUrl, OpensOnlyHttpHttpsAndMailtoLinksInExactCase) {
    struct Case {
        const char* url;
        const char* opened; // the link handed over, or nullptr when refused
    };
    const Case cases[] = {
        {"https://zorvi.example/download", "https://zorvi.example/download"},
        {"  https://zorvi.example/a b  ", "https://zorvi.example/a b"},
        {"\t\nhttp://zorvi.example\r\n", "http://zorvi.example"},
        {"\u3000https://zorvi.example\u3000", "https://zorvi.example"}, // ideographic space
        {"mailto:", "mailto:"},
        {"mailto:support@zorvi.example?subject=hi", "mailto:support@zorvi.example?subject=hi"},
        {"http://", "http://"},
        {"https://x/?q=$(rm -rf ~);`id`|cat", "https://x/?q=$(rm -rf ~);`id`|cat"},
        {"HTTPS://zorvi.example", nullptr},
        {"Http://zorvi.example", nullptr},
        {"Mailto:a@b", nullptr},
        {"ftp://zorvi.example", nullptr},
        {"file:///etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr},
        {"data:text/html,hi", nullptr},
        {"zorvi.example", nullptr},
        {"mailto", nullptr},
        {"http:/", nullptr},
        {"", nullptr},
        {"   ", nullptr},
        {"--help https://zorvi.example", nullptr},
        {"-https://zorvi.example", nullptr},
    };
    for (const Case& c : cases) {
        // A new Recorder for each row, or launches from earlier rows would count against this one.
        Recorder recorder;
        const CommandResult result =
            await_result(recorder.table().invoke("open_url", Json{{"url", c.url}}));
        if (c.opened != nullptr) {
            EXPECT_TRUE(result.ok) << c.url;
            EXPECT_TRUE(result.value.is_null()) << c.url;
            EXPECT_EQ(recorder.launches, launched(c.opened)) << c.url;
        } else {
            EXPECT_FALSE(result.ok) << c.url;
            EXPECT_EQ(result.value, "不支持的链接类型") << c.url;
            EXPECT_TRUE(recorder.launches.empty()) << c.url;
        }
    }
}

// One recorded launch shows that the starter was reached and its failure then dropped.
// open_installer differs: it passes the same failure on.
TEST(OpenUrl, SucceedsEvenWhenTheOpenerCannotStart) {
    Recorder recorder;
    recorder.failure = "execvp: No such file or directory";
    const CommandResult result =
        await_result(recorder.table().invoke("open_url", Json{{"url", "https://a.example"}}));
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.value.is_null());
    EXPECT_EQ(recorder.launches.size(), 1u);
}

class OpenInstaller : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its folder.
        ASSERT_TRUE(dir_.isValid());
        for (const char* name : {"a.dmg", "b.DMG", "c.Pkg", "d.exe", "e.MSI", "f.zip", "noext",
                                 ".dmg", "g.dmg.zip", "h.zip.dmg", "-opt.dmg"})
            std::ofstream(path(name)) << "installer";
        // Has a supported extension but is no file, so it gets past the type check and must fail
        // the existence check.
        fs::create_directory(path("folder.dmg"));
        fs::create_directory(path("sub"));
        fs::create_symlink(path("a.dmg"), path("link.pkg"));
        // A symlink can be made without its target; gone.dmg is not created, so this link leads
        // nowhere.
        fs::create_symlink(path("gone.dmg"), path("dangling.pkg"));
    }

    // Joins as plain text, without normalizing, so "a.dmg/" and "sub/../a.dmg" reach the command
    // exactly as written.
    std::string path(const std::string& name) const {
        return dir_.path().toStdString() + "/" + name;
    }

private:
    QTemporaryDir dir_;
};

TEST_F(OpenInstaller, OpensExistingInstallersOfTheFourTypes) {
    const std::string unsupported = "不支持的安装包类型";
    const std::string missing = "安装包不存在";
    struct Case {
        std::string name;
        std::string error; // empty: opened
    };
    // The errors also pin the order of the checks: "none.zip" does not exist, yet is refused for
    // its type, so the extension is judged first. Only the last extension counts, in any case:
    // "h.zip.dmg" opens and "g.dmg.zip" does not. "a.dmg/" ends in an empty file name and so has
    // no extension.
    const Case cases[] = {
        {"a.dmg", ""},
        {"b.DMG", ""},
        {"c.Pkg", ""},
        {"d.exe", ""},
        {"e.MSI", ""},
        {"h.zip.dmg", ""},
        {"link.pkg", ""},     // a link to a file is that file
        {"sub/../a.dmg", ""}, // no parent-step check here
        {"f.zip", unsupported},
        {"g.dmg.zip", unsupported},
        {"noext", unsupported},
        {".dmg", unsupported}, // a hidden name, not an extension
        {"none.zip", unsupported},
        {"a.dmg/", unsupported},
        {"none.pkg", missing},
        {"folder.dmg", missing},
        {"dangling.pkg", missing},
    };
    for (const Case& c : cases) {
        Recorder recorder;
        const std::string file = path(c.name);
        const CommandResult result =
            await_result(recorder.table().invoke("open_installer", Json{{"path", file}}));
        if (c.error.empty()) {
            EXPECT_TRUE(result.ok) << c.name << ": " << result.value.dump();
            EXPECT_TRUE(result.value.is_null()) << c.name;
            // An absolute path must be handed over as given, with "sub/.." kept and the link not
            // resolved.
            EXPECT_EQ(recorder.launches, launched(file.c_str())) << c.name;
        } else {
            EXPECT_FALSE(result.ok) << c.name;
            EXPECT_EQ(result.value, c.error) << c.name;
            EXPECT_TRUE(recorder.launches.empty()) << c.name;
        }
    }
}

TEST_F(OpenInstaller, ARelativePathIsHandedOverAbsoluteSoItCannotPassForAnOption) {
    // The current directory belongs to the whole process, so it is saved for the tests that
    // follow.
    const QString saved = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(path(""))));
    Recorder recorder;
    const CommandResult result =
        await_result(recorder.table().invoke("open_installer", Json{{"path", "-opt.dmg"}}));
    // Restored before the checks: a failing ASSERT returns at once and would leave later tests in
    // a folder that is deleted with the fixture.
    QDir::setCurrent(saved);
    EXPECT_TRUE(result.ok) << result.value.dump();
    ASSERT_EQ(recorder.launches.size(), 1u);
    const QString argument = recorder.launches[0].arguments.last();
    EXPECT_TRUE(argument.startsWith('/')) << argument.toStdString();
    // Compares the files, not the spelling, because the absolute path may name the temporary
    // folder differently when a symlink leads to it.
    EXPECT_TRUE(fs::equivalent(argument.toStdString(), path("-opt.dmg")));
}

TEST_F(OpenInstaller, ReportsAnOpenerThatCannotStart) {
    Recorder recorder;
    recorder.failure = "execvp: No such file or directory";
    const CommandResult result =
        await_result(recorder.table().invoke("open_installer", Json{{"path", path("a.dmg")}}));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.value, "execvp: No such file or directory");
}

// The argument file a recording script writes, once it is complete.
std::optional<std::vector<std::string>> wait_for_arguments(const std::string& file) {
    // Bounds the wait, so a script that never runs gives nullopt, which differs from a list
    // without arguments, instead of hanging the test.
    const QDeadlineTimer deadline(10'000);
    // Existence is enough to go on, since the script renames the file into place only after its
    // last write.
    while (!fs::exists(file)) {
        if (deadline.hasExpired()) return std::nullopt;
        QThread::msleep(20);
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> arguments;
    // Each argument ends in a NUL, which getline consumes, so the last one leaves no extra empty
    // entry and blanks or newlines inside an argument survive.
    for (std::string argument; std::getline(in, argument, '\0');)
        arguments.push_back(argument);
    return arguments;
}

TEST(StartDetached, PassesEachArgumentLiterallyWithoutAShell) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString();
    // `$0` is the script's own path, so the results land beside it as opener.part and then
    // opener.args.
    const std::string script = folder + "/opener";
    // Writes its arguments NUL-separated, renamed into place only when whole.
    std::ofstream(script) << "#!/bin/sh\n"
                             "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$0.part\"\n"
                             "mv \"$0.part\" \"$0.args\"\n";
    // A script needs the execute bit to be started directly. The stream above was a temporary, so
    // the file is already flushed and closed here.
    fs::permissions(script, fs::perms::owner_all);

    // Three of these would create `injected` if a shell read them, "*" would expand to file names,
    // and the double space would collapse under word splitting. The last also checks that
    // non-ASCII text arrives as UTF-8.
    const std::vector<std::string> arguments = {
        "https://a.example/?a=1&b=2",
        "$(touch " + folder + "/injected)",
        "x; touch " + folder + "/injected",
        "`touch " + folder + "/injected`",
        "-n",
        "*",
        "two  spaces 事故树",
    };
    Launch launch{QString::fromStdString(script), {}};
    for (const std::string& argument : arguments)
        launch.arguments.push_back(QString::fromStdString(argument));

    // nullopt says only that the program started, hence the wait on the next line.
    EXPECT_EQ(zorvi::host::start_detached(launch), std::nullopt);
    EXPECT_EQ(wait_for_arguments(script + ".args"), arguments);
    // Means something only after the wait: before the script has run, the marker would be absent
    // in any case.
    EXPECT_FALSE(fs::exists(folder + "/injected"));
}

// The failure must come back from the call itself. Its wording is left open, as long as there is
// some.
TEST(StartDetached, AnswersWhyAProgramCannotStart) {
    const std::optional<std::string> error =
        zorvi::host::start_detached({"/nonexistent/zorvi-opener", {"https://a.example"}});
    ASSERT_TRUE(error.has_value());
    EXPECT_FALSE(error->empty());
}

} // namespace
