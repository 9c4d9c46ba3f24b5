/*
 * Exercises the host's file functions against a real temporary folder: the refusal of parent
 * steps, UTF-8 reading, text and base64 writing, and the errors they throw. The Files fixture
 * supplies the folder and plain stream helpers that look at the disk without going through the
 * code under test, while error_of turns a FileError into its text for comparison. Many tests also
 * list the folder afterwards, so a temporary file left by a save shows up as an extra name. The
 * umask, the file size limit and a signal handler are changed for the whole process and have to be
 * put back. The last test runs the same operations through the command table.
 */
#include "host/await_result.hpp"
#include "host/commands.hpp"
#include "host/files.hpp"

#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using zorvi::host::await_result;
using zorvi::host::CommandResult;
using zorvi::host::FileError;
using zorvi::host::Json;
using Names = std::vector<std::string>;

// Each test gets its own instance and so an empty folder, which is deleted with the fixture. That
// is why entries() can be compared with a complete list of names.
class Files : public testing::Test {
protected:
    // A fatal failure here makes the framework skip the test body, so no test runs without its
    // folder.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    // Joins as plain text, so a ".." step or a trailing slash reaches the host functions exactly
    // as the test wrote it.
    std::string path(const std::string& name) const {
        return dir_.path().toStdString() + "/" + name;
    }

    // Every name in the folder, sorted: shows what a failed save left behind.
    Names entries() const {
        Names names;
        for (const auto& entry : fs::directory_iterator(dir_.path().toStdString()))
            names.push_back(entry.path().filename().string());
        // A directory iterator gives entries in no particular order, so they are sorted before
        // being compared with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Replaces what the file held. The temporary stream is closed at the end of the statement, so
    // the bytes can be read back as soon as this returns.
    static void put(const std::string& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }

    static std::string get(const std::string& file) {
        // A file that cannot be opened reads as an empty string, so comparing with "" alone does
        // not prove that the file exists.
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    static unsigned mode_of(const std::string& file) {
        // lstat describes a link itself and not its target. The mask drops the file type bits and
        // keeps the permissions with the set-id and sticky bits.
        struct stat info {};
        EXPECT_EQ(::lstat(file.c_str(), &info), 0) << file;
        return info.st_mode & 07777;
    }

private:
    QTemporaryDir dir_;
};

// The failure text, or nullopt when `action` succeeded.
template <class Action> std::optional<std::string> error_of(Action action) {
    // Other exception types pass through and fail the test, so a nullopt means that nothing was
    // thrown at all.
    try {
        action();
    } catch (const FileError& error) {
        return error.what();
    }
    return std::nullopt;
}

TEST(PathCheck, RefusesOnlyParentDirectorySteps) {
    struct Case {
        const char* path;
        bool refused;
    };
    // A path is refused when one whole step between slashes, or at either end, is exactly "..".
    // Names that merely contain two dots, such as "a..b.zorvi", "..a", "..." or ".. " with a
    // space, are ordinary names, and so are single-dot steps and the empty path.
    const Case cases[] = {
        {"..", true},
        {"../a.zorvi", true},
        {"/home/u/..", true},
        {"/home/u/../v/a.zorvi", true},
        {"/..", true},
        {"a/b/../../c", true},
        {"./..", true},
        {"a//..//b", true},
        {"", false},
        {"/", false},
        {"/home/u/a.zorvi", false},
        {"/home/u/a..b.zorvi", false},
        {"/home/u/..a", false},
        {"/home/u/a..", false},
        {"/home/u/.../a", false},
        {"/home/u/.hidden/a", false},
        {"/home/u/./a", false},
        {"./a", false},
        {"/home/u/.. /a", false},
        {"/home/u/dir/", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zorvi::host::has_parent_step(c.path), c.refused) << c.path;
}

TEST_F(Files, ParentStepsAreRefusedBeforeTheDiskIsTouched) {
    // The folder has to exist: the system could then resolve sub/../f.txt by itself, so the
    // refusal can come only from the path check and not from a missing folder.
    fs::create_directory(path("sub"));
    put(path("f.txt"), "here");
    put(path("a..b.txt"), "two dots");
    const std::string refused = "非法路径（含 ..）";

    // The file exists, yet the step is refused.
    EXPECT_EQ(error_of([&] { zorvi::host::read_file(path("sub/../f.txt")); }), refused);
    EXPECT_EQ(error_of([&] { zorvi::host::write_file(path("sub/../f.txt"), "x"); }), refused);
    EXPECT_EQ(error_of([&] { zorvi::host::write_file(path("sub/../new.txt"), "x"); }), refused);
    // The path is checked before the text is decoded.
    EXPECT_EQ(error_of([&] { zorvi::host::write_file_base64(path("sub/../new.txt"), "!"); }),
              refused);
    // Neither the refused overwrite nor the refused new files left a trace on the disk.
    EXPECT_EQ(get(path("f.txt")), "here");
    EXPECT_EQ(entries(), (Names{"a..b.txt", "f.txt", "sub"}));

    EXPECT_EQ(zorvi::host::read_file(path("a..b.txt")), "two dots");
    EXPECT_EQ(zorvi::host::read_file(path("./f.txt")), "here");
}

TEST_F(Files, WrittenTextReadsBackByteForByte) {
    // The length is given because construction from a plain literal would stop at the NUL and keep
    // just "a".
    const std::string nul("a\0b", 3);
    const std::string large(300'000, 'x'); // more than one read or write call
    // In this order into one file: each write must also drop the longer text before it.
    const std::string texts[] = {large,
                                 "{\n  \"name\": \"事故树 — 顶事件\"\n}\n",
                                 "emoji 🚒 and U+10FFFF \xF4\x8F\xBF\xBF",
                                 "crlf\r\nkept\r\n",
                                 nul,
                                 ""};
    for (const std::string& text : texts) {
        zorvi::host::write_file(path("doc.zorvi"), text);
        // The disk is read with the fixture's own helper first, so a change made by the writer and
        // undone by the reader would still be noticed.
        EXPECT_EQ(get(path("doc.zorvi")), text);
        EXPECT_EQ(zorvi::host::read_file(path("doc.zorvi")), text);
    }
    // Six saves in a row leave one file and no temporary beside it.
    EXPECT_EQ(entries(), Names{"doc.zorvi"});
}

TEST_F(Files, ReadRefusesTextThatIsNotUtf8) {
    struct Case {
        std::string bytes;
        // Offset of the first byte of the bad sequence, not of the byte that broke it: in E4 BA 8B
        // E6 95 the first three bytes are a full character and the cut-off one starts at 3.
        long bad_offset; // -1: valid
    };
    // One literal is split before its "a" because a hex escape takes in every hex digit that
    // follows, and "a" is one. The case with a NUL passes its length of 4 for the same reason as
    // in the test above.
    const Case cases[] = {
        {"\xE4\xBA\x8B\xE6\x95\x85", -1}, // 事故
        {"\xF0\x9F\x9A\x92", -1},         // 4 bytes
        {"\xED\x9F\xBF\xEE\x80\x80", -1}, // U+D7FF, U+E000 around the surrogates
        {"\xEF\xBB\xBF{}", -1},           // a byte-order mark is text
        {"ab\x80", 2},                    // lone continuation byte
        {"a\xC0\xAF", 1},                 // overlong "/"
        {"\xE0\x80\xAF", 0},              // overlong, three bytes
        {"\xF0\x80\x80\xAF", 0},          // overlong, four bytes
        {"ok\xED\xA0\x80", 2},            // surrogate U+D800
        {"\xF4\x90\x80\x80", 0},          // past U+10FFFF
        {"\xF5\x80\x80\x80", 0},          // lead byte never used
        {"\xFF", 0},
        {"\xE4\xBA\x8B\xE6\x95", 3}, // cut off at the end
        {"\xE4\xBA"
         "a",
         0},                                   // cut off by ASCII
        {std::string("\xC3\xA9\0\xC3", 4), 3}, // NUL is text, the last byte is not
    };
    for (const Case& c : cases) {
        put(path("in.txt"), c.bytes);
        // Assigned only if read_file returns, so it stays empty when the read is refused.
        std::string text;
        const std::optional<std::string> error =
            error_of([&] { text = zorvi::host::read_file(path("in.txt")); });
        if (c.bad_offset < 0) {
            EXPECT_EQ(error, std::nullopt);
            EXPECT_EQ(text, c.bytes);
        } else {
            EXPECT_EQ(error, "file is not valid UTF-8: bad byte sequence at offset " +
                                 std::to_string(c.bad_offset))
                << testing::PrintToString(c.bytes);
            EXPECT_EQ(text, "") << "no partial content";
        }
    }
}

TEST_F(Files, SystemFailuresCarryTheSystemTextAndNumber) {
    fs::create_directory(path("folder"));
    put(path("plain"), "kept");
    // The texts are the Linux wordings for ENOENT, ENOTDIR and EISDIR, followed by the errno
    // value.
    const std::string missing = "No such file or directory (os error 2)";
    const std::string not_folder = "Not a directory (os error 20)";
    const std::string is_folder = "Is a directory (os error 21)";
    struct Case {
        const char* what;
        std::function<void()> action;
        std::string error;
    };
    // The cases share one folder and each must leave it as it was, so their order does not matter.
    // A trailing slash asks for a folder, which is why both slash cases expect number 21 although
    // new does not exist and plain is a regular file.
    const Case cases[] = {
        {"read missing", [&] { zorvi::host::read_file(path("none.zorvi")); }, missing},
        {"read folder", [&] { zorvi::host::read_file(path("folder")); }, is_folder},
        {"read below a file", [&] { zorvi::host::read_file(path("plain/x")); }, not_folder},
        {"write into a missing folder",
         [&] { zorvi::host::write_file(path("nowhere/deeper/a.zorvi"), "x"); }, missing},
        {"base64 into a missing folder",
         [&] { zorvi::host::write_file_base64(path("nowhere/a.png"), "QQ=="); }, missing},
        {"write below a file", [&] { zorvi::host::write_file(path("plain/a.zorvi"), "x"); },
         not_folder},
        {"write onto a folder", [&] { zorvi::host::write_file(path("folder"), "x"); }, is_folder},
        {"write to a missing folder's slash", [&] { zorvi::host::write_file(path("new/"), "x"); },
         is_folder},
        {"write to a file's slash", [&] { zorvi::host::write_file(path("plain/"), "x"); },
         is_folder},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(error_of(c.action), c.error) << c.what;
        // No folder created, no temporary file left, nothing else changed.
        EXPECT_EQ(entries(), (Names{"folder", "plain"})) << c.what;
        // entries() lists the top level alone, so a temporary file made inside the folder needs
        // this separate check.
        EXPECT_TRUE(fs::is_empty(path("folder"))) << c.what;
        EXPECT_EQ(get(path("plain")), "kept") << c.what;
    }
}

TEST_F(Files, ReadOnlyPlacesRefuseWithPermissionDenied) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    const std::string denied = "Permission denied (os error 13)";
    // The files are created before the modes are tightened, since put() could not create a file in
    // a folder with mode 0555.
    fs::create_directory(path("locked"));
    put(path("locked/old.zorvi"), "old");
    put(path("readonly.zorvi"), "mine");
    put(path("secret.zorvi"), "hidden");
    ::chmod(path("readonly.zorvi").c_str(), 0444);
    ::chmod(path("secret.zorvi").c_str(), 0);
    ::chmod(path("locked").c_str(), 0555);

    EXPECT_EQ(error_of([&] { zorvi::host::write_file(path("locked/new.zorvi"), "x"); }), denied);
    // The folder around this file is writable, so renaming a new file over it would be allowed by
    // the system. The refusal shows that the file's own mode counts too.
    EXPECT_EQ(error_of([&] { zorvi::host::write_file(path("readonly.zorvi"), "x"); }), denied);
    EXPECT_EQ(error_of([&] { zorvi::host::read_file(path("secret.zorvi")); }), denied);
    EXPECT_EQ(get(path("readonly.zorvi")), "mine");
    // A writable file in a locked folder is still saved (in place: no file can be made
    // beside it).
    EXPECT_EQ(error_of([&] { zorvi::host::write_file(path("locked/old.zorvi"), "new"); }),
              std::nullopt);
    EXPECT_EQ(get(path("locked/old.zorvi")), "new");
    ::chmod(path("locked").c_str(), 0755);
    // Removing an entry needs write permission on its folder, so mode 0755 is restored before the
    // fixture cleans up.
    EXPECT_EQ(fs::directory_iterator(path("locked"))->path().filename(), "old.zorvi");
}

// Lets no file grow past `bytes` until destroyed: a save that runs out of room.
class FileSizeLimit {
public:
    // The limit holds for every file the whole process writes, on any thread, so the object should
    // live no longer than the save under test.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN); // a failed write, not a killed process
        // Just the soft limit is lowered. Keeping the hard limit lets the destructor raise the
        // soft one again without special rights.
        const rlimit limit{bytes, saved_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // A copy would restore the limit when it is destroyed, while the original still relies on it.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    // The limit is lifted before the signal handler comes back, so no write in between can meet
    // the limit with a handler that ends the process.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    // The limit and the handler found by the constructor, held for the destructor to put back.
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

TEST_F(Files, AnInterruptedSaveLeavesThePreviousFileWhole) {
    // The sizes are chosen around the limit of 64 bytes: the new text has 1 + 40 = 41 bytes and
    // fits, while 100 base64 characters decode to 100 / 4 * 3 = 75 bytes and do not.
    const std::string old_text(40, 'o');
    put(path("doc.zorvi"), old_text);
    std::optional<std::string> text_error;
    std::optional<std::string> base64_error;
    {
        // Nothing may print while the limit holds (the test's own output could be a file).
        const FileSizeLimit limit(64);
        text_error = error_of([&] { zorvi::host::write_file(path("doc.zorvi"), "n" + old_text); });
        base64_error = error_of(
            [&] { zorvi::host::write_file_base64(path("doc.zorvi"), std::string(100, 'A')); });
    }
    EXPECT_EQ(text_error, std::nullopt) << "within the limit";
    EXPECT_EQ(get(path("doc.zorvi")), "n" + old_text);
    EXPECT_EQ(base64_error, "File too large (os error 27)");
    // The failed save must leave the 41 bytes of the successful one, neither cut short nor mixed
    // with the new data.
    EXPECT_EQ(get(path("doc.zorvi")), "n" + old_text);
    // The failed save must also remove any partial file it had begun.
    EXPECT_EQ(entries(), Names{"doc.zorvi"});
}

TEST_F(Files, NewFilesFollowTheUmaskAndExistingOnesKeepTheirMode) {
    // The umask belongs to the process, so the value returned here is set again as soon as both
    // files exist.
    const mode_t saved = ::umask(022);
    zorvi::host::write_file(path("public.zorvi"), "a");
    ::umask(077);
    zorvi::host::write_file(path("private.zorvi"), "b");
    ::umask(saved);
    // A new file starts from 0666 and loses the bits of the umask: without 022 that is 0644,
    // without 077 it is 0600.
    EXPECT_EQ(mode_of(path("public.zorvi")), 0644u);
    EXPECT_EQ(mode_of(path("private.zorvi")), 0600u);

    // None of these modes is what a new file gets under umask 022 or 077, so a save that swapped
    // in a new file without carrying the mode over would be caught.
    for (const unsigned mode : {0640u, 0604u, 0755u}) {
        ::chmod(path("public.zorvi").c_str(), mode);
        zorvi::host::write_file_base64(path("public.zorvi"), "QUJD");
        EXPECT_EQ(mode_of(path("public.zorvi")), mode);
        EXPECT_EQ(get(path("public.zorvi")), "ABC");
    }
}

TEST_F(Files, LinksAndSpecialFilesAreWrittenThroughNotReplaced) {
    put(path("real.zorvi"), "old");
    fs::create_symlink(path("real.zorvi"), path("link.zorvi"));
    // The target does not exist yet: the save has to create it through the link and not put a
    // regular file in the link's place.
    fs::create_symlink(path("made-by-save.zorvi"), path("dangling.zorvi"));
    put(path("one.zorvi"), "old");
    // Both names share one inode. Renaming a new file over one of them would leave the other with
    // the old text.
    fs::create_hard_link(path("one.zorvi"), path("other-name.zorvi"));
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
    // The reader is opened first because opening a pipe for writing blocks until someone reads.
    // O_NONBLOCK lets this open return although there is no writer yet.
    const int reader = ::open(path("pipe").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);

    zorvi::host::write_file(path("link.zorvi"), "via link");
    zorvi::host::write_file(path("dangling.zorvi"), "created");
    zorvi::host::write_file(path("one.zorvi"), "both names");
    zorvi::host::write_file(path("pipe"), "down the pipe");

    EXPECT_TRUE(fs::is_symlink(path("link.zorvi")));
    EXPECT_EQ(get(path("real.zorvi")), "via link");
    EXPECT_TRUE(fs::is_symlink(path("dangling.zorvi")));
    EXPECT_EQ(get(path("made-by-save.zorvi")), "created");
    EXPECT_EQ(get(path("other-name.zorvi")), "both names");
    // Still 2, so the save wrote into the shared inode and did not detach one name from it.
    EXPECT_EQ(fs::hard_link_count(path("one.zorvi")), 2u);
    EXPECT_TRUE(fs::is_fifo(path("pipe")));
    // Filled with zeros, so the 13 bytes read below are followed by a NUL and can be taken as a C
    // string.
    char buffer[64] = {};
    EXPECT_EQ(::read(reader, buffer, sizeof buffer), 13);
    EXPECT_EQ(std::string(buffer), "down the pipe");
    ::close(reader);
    // made-by-save.zorvi is the one name the saves added.
    EXPECT_EQ(entries(), (Names{"dangling.zorvi", "link.zorvi", "made-by-save.zorvi", "one.zorvi",
                                "other-name.zorvi", "pipe", "real.zorvi"}));
}

TEST_F(Files, Base64MustBeStandardAndCanonical) {
    struct Case {
        std::string b64;
        std::optional<std::string> bytes; // nullopt: refused
        std::string error = {};
    };
    // The expected errors fix the order of the checks. Characters come before length, as "QUJD\n"
    // has 5 characters but reports offset 4, and before padding, as "QQ=!" reports the "!" at 3
    // and not the "=" at 2. For the last character, Q is 010000 and R is 010001: "QQ==" uses
    // 010000 and the top bits 01 of the second Q for the byte 0x41, leaving four zero bits, while
    // "QR==" leaves 0001 and is refused.
    const Case cases[] = {
        {"", std::string()},
        {"QQ==", std::string("A")},
        {"QUI=", std::string("AB")},
        {"QUJD", std::string("ABC")},
        {"+/+/", std::string("\xFB\xFF\xBF")},
        {"AP8A/w==", std::string("\x00\xFF\x00\xFF", 4)},
        {"5LqL5pWF5qCR", std::string("事故树")},
        {"QUJ-", std::nullopt, "invalid base64 character at offset 3"}, // URL-safe alphabet
        {"QUJ_", std::nullopt, "invalid base64 character at offset 3"},
        {"QU JD", std::nullopt, "invalid base64 character at offset 2"},
        {"QUJD\n", std::nullopt, "invalid base64 character at offset 4"},
        {"QQ=!", std::nullopt, "invalid base64 character at offset 3"},
        {"\xC3\xA9QUJ", std::nullopt, "invalid base64 character at offset 0"},
        {"QQ", std::nullopt, "invalid base64 length 2: not a multiple of 4"},
        {"QQ=", std::nullopt, "invalid base64 length 3: not a multiple of 4"},
        {"QUJDQ", std::nullopt, "invalid base64 length 5: not a multiple of 4"},
        {"Q===", std::nullopt, "invalid base64 padding at offset 1"},
        {"====", std::nullopt, "invalid base64 padding at offset 0"},
        {"QQ=A", std::nullopt, "invalid base64 padding at offset 2"},
        {"QQ==QUJD", std::nullopt, "invalid base64 padding at offset 2"},
        {"QR==", std::nullopt,
         "invalid base64 last character at offset 1: its unused bits are "
         "not zero"},
        {"QUJ=", std::nullopt,
         "invalid base64 last character at offset 2: its unused bits are "
         "not zero"},
    };
    for (const Case& c : cases) {
        // Written anew for each case, so an accepted input must replace it and a refused one must
        // leave it alone.
        put(path("out.png"), "previous");
        const std::optional<std::string> error =
            error_of([&] { zorvi::host::write_file_base64(path("out.png"), c.b64); });
        if (c.bytes) {
            EXPECT_EQ(error, std::nullopt) << c.b64;
            EXPECT_EQ(get(path("out.png")), *c.bytes) << c.b64;
        } else {
            EXPECT_EQ(error, c.error) << c.b64;
            EXPECT_EQ(get(path("out.png")), "previous") << c.b64;
        }
    }
    EXPECT_EQ(entries(), Names{"out.png"});
}

TEST_F(Files, CommandsAnswerThroughTheTable) {
    const zorvi::host::CommandTable table = zorvi::host::make_command_table();
    // Calls a command by name and waits for its answer, so each step below sees the effect of the
    // one before.
    const auto call = [&](const char* name, const Json& args) {
        return await_result(table.invoke(name, args));
    };
    const std::string doc = path("doc.zorvi");

    CommandResult result = call("write_file", {{"path", doc}, {"contents", "事故树"}});
    EXPECT_TRUE(result.ok);
    // A successful write answers null, while a read answers the text itself.
    EXPECT_TRUE(result.value.is_null());
    result = call("read_file", {{"path", doc}});
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.value, "事故树");
    result = call("write_file_base64", {{"path", doc}, {"b64", "QUJD"}});
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.value.is_null());
    EXPECT_EQ(get(doc), "ABC");

    struct Failure {
        const char* name;
        Json args;
        const char* error;
    };
    // Two kinds of message are told apart here. Errors of the file functions arrive as their bare
    // text, without the "command ...:" prefix, while argument errors carry the command's and the
    // argument's name.
    const Failure failures[] = {
        {"read_file", {{"path", path("none")}}, "No such file or directory (os error 2)"},
        {"read_file", {{"path", path("x/../doc.zorvi")}}, "非法路径（含 ..）"},
        {"write_file_base64",
         {{"path", doc}, {"b64", "QQ"}},
         "invalid base64 length 2: not a multiple of 4"},
        {"write_file", {{"path", doc}}, "command write_file: argument `contents`: missing"},
        {"write_file_base64",
         {{"path", doc}, {"contents", "QUJD"}},
         "command write_file_base64: argument `b64`: missing"},
        {"read_file", {{"path", 1}}, "command read_file: argument `path`: expected a string"},
    };
    for (const Failure& f : failures) {
        result = call(f.name, f.args);
        EXPECT_FALSE(result.ok) << f.args.dump();
        EXPECT_EQ(result.value, f.error) << f.args.dump();
    }
    // The refused writes among the failures did not touch the text saved before them.
    EXPECT_EQ(get(doc), "ABC");
}

} // namespace
