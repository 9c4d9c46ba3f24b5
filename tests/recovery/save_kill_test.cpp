// Saves killed at random moments: a helper process saves two large documents
// in turn through the application's own save functions and is killed
// (SIGKILL) after a random delay, many times over. Whatever the moment, the
// file left behind must be one of the two documents, complete, and pass the
// file check of its kind: the project file, the recovery copy, the session.
#include "tests/recovery/kill_versions.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <gtest/gtest.h>
#include <random>

namespace zorvi::ui::testing {
namespace {

constexpr int kKillsPerKind = 70;

struct Tally {
    int kills = 0;
    int midWrite = 0;   // a temporary file of an unfinished save was left beside the target
    int unreadable = 0; // neither document whole, or refused by the file check
};

// Files beside the target that a finished save would not leave: the
// temporary file of a save under way. The settings' lock file is not one.
int leftovers(QDir folder, const QString& target) {
    int found = 0;
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) {
        if (name == target || name.endsWith(QStringLiteral(".lock"))) continue;
        ++found;
        folder.remove(name);
    }
    return found;
}

Tally killWhileSaving(SavedKind kind, const char* word, std::mt19937& random) {
    QTemporaryDir dir;
    const QString target = QStringLiteral("saved");
    const std::string path = (dir.path() + "/" + target).toStdString();
    const std::string expected[2] = {expectedText(kind, 0, path), expectedText(kind, 1, path)};
    saveVersion(kind, 0, path);
    std::uniform_int_distribution<int> delayMs(0, 40);

    Tally tally;
    for (int round = 0; round < kKillsPerKind; ++round) {
        QProcess saver;
        saver.start(QStringLiteral(ZORVI_SAVE_LOOP),
                    {QString::fromLatin1(word), QString::fromStdString(path)});
        if (!saver.waitForReadyRead(10000)) {
            ADD_FAILURE() << "the helper did not start saving: "
                          << saver.readAllStandardError().toStdString();
            break;
        }
        QThread::msleep(static_cast<unsigned long>(delayMs(random)));
        saver.kill();
        saver.waitForFinished(10000);
        ++tally.kills;
        tally.midWrite += leftovers(QDir(dir.path()), target) > 0 ? 1 : 0;

        const std::string found = readBack(kind, path);
        const bool whole = found == expected[0] || found == expected[1];
        if (!whole || !passesCheck(kind, found)) {
            ++tally.unreadable;
            ADD_FAILURE() << word << " after kill " << round << ": " << found.size()
                          << " bytes, neither document whole";
        }
    }
    return tally;
}

TEST(SaveKillTest, EveryKillLeavesTheOldOrTheNewDocumentWhole) {
    std::mt19937 random(20261216);
    const std::pair<SavedKind, const char*> kinds[] = {{SavedKind::Project, "project"},
                                                       {SavedKind::Recovery, "recovery"},
                                                       {SavedKind::Session, "session"}};
    Tally total;
    for (const auto& [kind, word] : kinds) {
        const Tally tally = killWhileSaving(kind, word, random);
        std::printf("%-8s kills %d, mid-write %d, unreadable %d\n", word, tally.kills,
                    tally.midWrite, tally.unreadable);
        EXPECT_EQ(tally.kills, kKillsPerKind) << word;
        total.kills += tally.kills;
        total.midWrite += tally.midWrite;
        total.unreadable += tally.unreadable;
    }
    std::printf("total    kills %d, mid-write %d, unreadable %d\n", total.kills, total.midWrite,
                total.unreadable);
    EXPECT_EQ(total.unreadable, 0);
    // Kills that all fell between saves would prove nothing. How many land in a
    // write depends on the disk (here 30-40 of 210); any at all shows the window is hit.
    EXPECT_GT(total.midWrite, 0);
}

} // namespace
} // namespace zorvi::ui::testing

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv); // the saves answer through futures
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
