// The recovery record's text, its check and the rules that decide whether a
// copy is offered.
#include "tests/support/editing_fixtures.hpp"
#include "ui/model/project_file.hpp"
#include "ui/recovery/recovery_record.hpp"

#include <gtest/gtest.h>

namespace zorvi::ui::testing {
namespace {

// The meta name serves the message test, which falls back to it once the file path is gone.
std::string projectText() {
    Project project = doc({"T or X1 X2", "X1 0.1", "X2 0.2"});
    project.meta["name"] = "泵站";
    return projectToJson(project);
}

TEST(RecoveryRecordTest, TextReadsBackWithItsFileTimeAndProject) {
    // Covers both forms of the header's "file" value, a string and null; the path has non-ASCII
    // characters, which must survive the JSON round trip.
    for (const std::optional<std::string>& file :
         {std::optional<std::string>("/数据/泵站.zorvi"), std::optional<std::string>()}) {
        // The time does not fit in 32 bits, so a narrower type anywhere on the way would show.
        const RecoveryRecord record{file, 1714552200123, projectText()};
        const auto copy = readRecoveryText(recoveryText(record));
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->record.filePath, file);
        EXPECT_EQ(copy->record.writtenAtMs, 1714552200123);
        // The text must come back byte for byte, while describe() below checks the project parsed
        // from it.
        EXPECT_EQ(copy->record.projectText, record.projectText);
        EXPECT_EQ(describe(copy->project),
                  (std::vector<std::string>{"T or X1 X2", "X1 0.1", "X2 0.2"}));
    }
}

// Each text breaks a different stage of readRecoveryText(): finding the header line, parsing it,
// checking its two fields, or parsing the project.
TEST(RecoveryRecordTest, DamagedCopiesAreRefused) {
    const std::string good = recoveryText({"/p/A.zorvi", 5, projectText()});
    // Keeps the newline, so this part is a valid header and the cases built on it can fail only
    // through their project text.
    const std::string header = good.substr(0, good.find('\n') + 1);
    // "[1, 2]" is valid JSON but not an object. In the last case the newline sits at 70000, past
    // the limit of 65536, so the header is not even parsed.
    const std::string cases[] = {
        "",
        "no header line",
        "{\"file\": \"/p/A.zorvi\"}\n" + projectText(),             // no time
        "{\"file\": 3, \"writtenAt\": 5}\n" + projectText(),        // file not a path
        "{\"file\": null, \"writtenAt\": \"5\"}\n" + projectText(), // time not a number
        "[1, 2]\n" + projectText(),
        header,                                                     // project missing
        header + projectText().substr(0, projectText().size() / 2), // cut short
        header + R"({"schemaVersion": 2})",                         // fails the file check
        std::string(70000, ' ') + "\n" + projectText(),             // no header at all
    };
    // The failure message shows at most 80 characters, which keeps the 70000 blanks out of the
    // output.
    for (const std::string& text : cases)
        EXPECT_FALSE(readRecoveryText(text)) << text.substr(0, 80);
}

TEST(RecoveryRecordTest, VerdictOffersWhatTheFileDoesNotHave) {
    struct Case {
        std::optional<std::string> file;
        std::int64_t written;
        std::optional<std::int64_t> fileModified;
        RecoveryVerdict verdict;
    };
    // The last case has a modification time but no path: the missing path decides first, so 5000
    // against 1000 does not make the copy stale.
    const Case cases[] = {
        {"/p/A.zorvi", 2000, 1000, RecoveryVerdict::Offer},         // edited after the last save
        {"/p/A.zorvi", 1000, 2000, RecoveryVerdict::Stale},         // saved after the copy
        {"/p/A.zorvi", 1000, 1000, RecoveryVerdict::Stale},         // same instant: the file wins
        {"/p/A.zorvi", 1000, std::nullopt, RecoveryVerdict::Offer}, // the file is gone
        {std::nullopt, 1000, std::nullopt, RecoveryVerdict::Offer}, // never saved
        {std::nullopt, 1000, 5000, RecoveryVerdict::Offer},
    };
    // The project text stays empty because the verdict reads only the path and the time.
    for (const Case& c : cases)
        EXPECT_EQ(recoveryVerdict({c.file, c.written, ""}, c.fileModified), c.verdict)
            << c.file.value_or("untitled") << " " << c.written;
}

TEST(RecoveryRecordTest, FileNamesAndMessage) {
    EXPECT_EQ(recoveryFileName("7f0c-Ab_9"), "7f0c-Ab_9.zorvi-recovery");
    // Both dots and both slashes become "_", while the letters x and y stay.
    EXPECT_EQ(recoveryFileName("../x/y"), "___x_y.zorvi-recovery");
    EXPECT_TRUE(isRecoveryFileName("doc1.zorvi-recovery"));
    // The bare suffix has no id in front of it, and it starts with a dot as the temporary files
    // do.
    EXPECT_FALSE(isRecoveryFileName(".zorvi-recovery"));
    EXPECT_FALSE(isRecoveryFileName(".zorvi-save-1a2b"));
    EXPECT_FALSE(isRecoveryFileName("doc1.zorvi"));

    auto copy = readRecoveryText(recoveryText({"/数据/泵站 A.zorvi", 1, projectText()}));
    ASSERT_TRUE(copy);
    EXPECT_EQ(recoveryMessage(*copy), "上次退出时有未保存的更改：泵站 A.zorvi");
    // Without a path the message takes the name from the project's meta, set in projectText().
    copy->record.filePath.reset();
    EXPECT_EQ(recoveryMessage(*copy), "上次退出时有未保存的更改：泵站");
}

} // namespace
} // namespace zorvi::ui::testing
