// The saved installer's name and the state file of the skipped version.
#include "host/update/download_name.hpp"
#include "host/update/system_file.hpp"
#include "host/update/update_state.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace zorvi::host::update {
namespace {

// The name is what follows the last slash, backslash or colon, even one inside the query:
// "zorvi.dmg?token=a/b" gives "b". Blanks around it are trimmed, and a result that is empty, "."
// or ".." is replaced by "zorvi-update".
TEST(SafeFilename, KeepsOnlyTheLastSegment) {
    const struct {
        const char* url;
        const char* name;
    } cases[] = {
        {"https://d.example/zorvi-0.2.0.dmg", "zorvi-0.2.0.dmg"},
        {"https://d.example/files/", "zorvi-update"},
        {"https://d.example/files/zorvi.dmg?token=a/b", "b"},
        {"https://d.example/files/zorvi.dmg?token=ab&x=1", "zorvi.dmg?token=ab&x=1"},
        {"https://d.example/a\\..\\evil.exe", "evil.exe"},
        {"https://d.example/C:evil", "evil"},
        {"https://d.example/..", "zorvi-update"},
        {"https://d.example/.", "zorvi-update"},
        {"https://d.example/  ", "zorvi-update"},
        {"https://d.example/ zorvi setup.exe \t", "zorvi setup.exe"},
        {"https://d.example/x\\", "zorvi-update"},
        {"", "zorvi-update"},
    };
    for (const auto& c : cases) EXPECT_EQ(safe_filename(c.url), c.name) << c.url;
}

// Gives each test a fresh folder of its own and removes it with its contents afterwards.
class StateFile : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the real name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/zorvi-update-state-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void put(const std::filesystem::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }
    static std::string contents(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    std::filesystem::path dir;
};

TEST_F(StateFile, IsWrittenInItsExactFormWithItsFolders) {
    const auto file = dir / "a" / "Zorvi" / "update.json";
    // Neither "a" nor "a/Zorvi" exists yet, so the write has to make both.
    write_skipped(file, "0.2.0");
    EXPECT_EQ(contents(file), "{\n  \"skipped\": \"0.2.0\"\n}");
    EXPECT_EQ(read_skipped(file), "0.2.0");
    // The second write replaces the first. The quote must come out escaped, while β stays as its
    // plain UTF-8 bytes.
    write_skipped(file, "v0.2.1\"β");
    EXPECT_EQ(contents(file), "{\n  \"skipped\": \"v0.2.1\\\"β\"\n}");
    EXPECT_EQ(read_skipped(file), "v0.2.1\"β");
}

TEST_F(StateFile, AnythingButAStringGivesNoSkippedVersion) {
    const auto file = dir / "update.json";
    EXPECT_EQ(read_skipped(file), std::nullopt); // missing
    // In turn: an empty file, cut-off JSON, an array, an object without the key, a number as its
    // value, and a key that is merely similar.
    for (const char* text :
         {"", "{", "[\"0.2.0\"]", "{}", "{\"skipped\": 2}", "{\"skip\": \"1\"}"}) {
        put(file, text);
        EXPECT_EQ(read_skipped(file), std::nullopt) << text;
    }
    // Other keys beside the wanted one do no harm.
    put(file, "{\"other\": 1, \"skipped\": \"0.3.0\"}");
    EXPECT_EQ(read_skipped(file), "0.3.0");
    EXPECT_EQ(read_skipped(dir), std::nullopt); // a folder, not a file
}

TEST_F(StateFile, AFolderThatCannotBeMadeGivesTheSystemsText) {
    // A plain file stands where a folder is needed, so making the folders fails before update.json
    // is reached.
    put(dir / "plain", "x");
    try {
        write_skipped(dir / "plain" / "Zorvi" / "update.json", "0.2.0");
        FAIL() << "wrote under a plain file";
    } catch (const SystemError& e) {
        EXPECT_STREQ(e.what(), "Not a directory (os error 20)");
    }
    try {
        // Here the parent folder exists and it is opening the target that fails, which gives the
        // other system error.
        write_skipped(dir, "0.2.0"); // the path is a folder
        FAIL() << "wrote over a folder";
    } catch (const SystemError& e) {
        EXPECT_STREQ(e.what(), "Is a directory (os error 21)");
    }
}

} // namespace
} // namespace zorvi::host::update
