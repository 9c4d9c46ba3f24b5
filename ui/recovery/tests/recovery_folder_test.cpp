// The recovery folder on disk: copies written and read back, and which of
// them the start offers, keeps or removes.
#include "tests/support/editing_fixtures.hpp"
#include "ui/model/project_file.hpp"
#include "ui/recovery/recovery_folder.hpp"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zorvi::ui::testing {
namespace {

constexpr std::int64_t kFileTime = 1714552200000; // the saved files' modification time

// Each test gets its own temporary directory, with the recovery folder as a subfolder that does
// not exist until something creates it.
class RecoveryFolderTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Must stay below dir, whose path it reads during initialization.
    std::string folder = (dir.path() + "/recovery").toStdString();

    std::string path(const std::string& name) const {
        return (dir.path() + "/").toStdString() + name;
    }

    // Returns void because ASSERT_TRUE needs it; a failure leaves only this helper, not the test
    // that called it.
    void writeFile(const std::string& at, const std::string& text) const {
        QFile file(QString::fromStdString(at));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), static_cast<qint64>(text.size()));
        // Buffered bytes have to reach the file before its time is set, or the write on closing
        // would move the modification time again.
        file.flush();
        ASSERT_TRUE(file.setFileTime(QDateTime::fromMSecsSinceEpoch(kFileTime),
                                     QFileDevice::FileModificationTime));
    }

    // The name goes into the project's meta, where the tests read it back to tell the offers
    // apart.
    static std::string text(const std::string& name) {
        Project project = doc({"T or X1", "X1 0.5"});
        project.meta["name"] = name;
        return projectToJson(project);
    }

    // Hidden files are listed too, so that a leftover temporary file with a leading dot would
    // show; sorting by name lets the result be compared with a fixed list.
    std::vector<std::string> copies() const {
        std::vector<std::string> names;
        for (const QString& name :
             QDir(QString::fromStdString(folder)).entryList(QDir::Files | QDir::Hidden, QDir::Name))
            names.push_back(name.toStdString());
        return names;
    }
};

// Against files modified at kFileTime, copy "a" is 1 ms newer and offered, while "b" is 1 ms older
// and removed. Copy "c" names a file that was never created and "d" has no file, so both are
// offered despite their tiny times.
TEST_F(RecoveryFolderTest, StartOffersNewerMissingAndUntitledCopiesAndRemovesTheRest) {
    writeFile(path("saved.zorvi"), text("saved"));
    writeFile(path("edited.zorvi"), text("edited"));
    writeRecoveryCopy(recoveryCopyPath(folder, "a"),
                      {path("edited.zorvi"), kFileTime + 1, text("edited")});
    writeRecoveryCopy(recoveryCopyPath(folder, "b"),
                      {path("saved.zorvi"), kFileTime - 1, text("saved")});
    writeRecoveryCopy(recoveryCopyPath(folder, "c"), {path("gone.zorvi"), 10, text("gone")});
    writeRecoveryCopy(recoveryCopyPath(folder, "d"), {std::nullopt, 5, text("新文档")});
    // The header is valid and only the project JSON is cut short, so it is the project check that
    // refuses this copy. The plain write works because the earlier copies have already created the
    // folder.
    writeFile(recoveryCopyPath(folder, "e"), "{\"file\": null, \"writtenAt\": 7}\n{\"nodes\": ");
    writeFile(folder + "/.zorvi-save-1f2e", "half a copy");
    writeFile(folder + "/notes.txt", "not ours");

    const std::vector<RecoveryOffer> offers = collectRecoveryOffers(folder);

    std::vector<std::string> offered;
    for (const RecoveryOffer& offer : offers) offered.push_back(offer.copy.project.meta["name"]);
    // The written times are 5, 10 and kFileTime + 1, the reverse of the order in which the copies
    // were made.
    EXPECT_EQ(offered, (std::vector<std::string>{"新文档", "gone", "edited"})); // oldest first
    EXPECT_EQ(offers.back().copyPath, recoveryCopyPath(folder, "a"));
    EXPECT_EQ(offers.back().copy.record.filePath, path("edited.zorvi"));
    // The stale, the corrupt and the unfinished are gone; what is not ours stays.
    EXPECT_EQ(copies(), (std::vector<std::string>{"a.zorvi-recovery", "c.zorvi-recovery",
                                                  "d.zorvi-recovery", "notes.txt"}));
}

TEST_F(RecoveryFolderTest, MissingFolderOffersNothingAndRemovingTwiceIsHarmless) {
    // Nothing has created the folder yet; the write below does.
    EXPECT_TRUE(collectRecoveryOffers(folder).empty());
    const std::string copy = recoveryCopyPath(folder, "x");
    writeRecoveryCopy(copy, {std::nullopt, 1, text("x")});
    EXPECT_EQ(copies(), std::vector<std::string>{"x.zorvi-recovery"});
    removeRecoveryCopy(copy);
    removeRecoveryCopy(copy);
    EXPECT_TRUE(copies().empty());
}

} // namespace
} // namespace zorvi::ui::testing
