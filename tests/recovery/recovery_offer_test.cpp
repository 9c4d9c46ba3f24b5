// The recovery offer over a window, answered by real clicks: restoring opens
// the recovered document unsaved, discarding deletes the copy, and the card
// goes once nothing is left to offer.
#include "tests/support/store_fixture.hpp"
#include "ui/recovery/recovery_folder.hpp"
#include "ui/recovery/recovery_keeper.hpp"
#include "ui/shell/recovery_offer.hpp"

#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace zorvi::ui::testing {
namespace {

// Sets up a folder on disk with two recovery copies, one of a document with a file and one
// without, and a keeper that watches the same folder. The document files themselves live in the
// fixture's in-memory `files`.
class RecoveryOfferTest : public StoreTest {
protected:
    // Declared before `folder` and `keeper`, which are built from it; being destroyed after them,
    // the directory outlives the keeper.
    QTemporaryDir dir;
    std::string folder = (dir.path() + "/recovery").toStdString();
    RecoveryKeeper keeper{*store, clock, folder, std::chrono::milliseconds(50)};
    QWidget window;

    // Restoring compares this text with projectToJson of the opened document, so it has to be in
    // exactly the form that function writes.
    const std::string recoveredText = fileText({"T and X1 X2", "X1 0.3", "X2 0.4"}, "A");

    void SetUp() override {
        // The stored file has an OR gate and the recovered text an AND gate, so the test can tell
        // which of the two was opened.
        files.files["/p/A.zorvi"] = fileText({"T or X1", "X1 0.5"}, "A");
        writeRecoveryCopy(recoveryCopyPath(folder, "old-a"), {"/p/A.zorvi", 2, recoveredText});
        // No path: a document that was never saved, offered by its project name instead.
        writeRecoveryCopy(recoveryCopyPath(folder, "old-new"),
                          {std::nullopt, 3, fileText({"T or X9", "X9"}, "草稿")});
        window.resize(900, 600);
    }

    // Lists the real folder on every call, so it shows what is on disk and not what the keeper
    // believes.
    std::vector<std::string> copies() const {
        std::vector<std::string> names;
        for (const QString& name : QDir(QString::fromStdString(folder)).entryList(QDir::Files))
            names.push_back(name.toStdString());
        return names;
    }

    // Searches the window's whole widget tree. Throwing on a missing name ends the test with that
    // name in the message, where a null pointer would crash it.
    template <typename T> T* child(const char* name) const {
        T* found = window.findChild<T*>(name);
        if (!found) throw std::logic_error(std::string("no ") + name);
        return found;
    }
};

TEST_F(RecoveryOfferTest, RestoreOpensTheEditsUnsavedAndDiscardDeletesTheCopy) {
    // The files are not there in this test: both copies are offered.
    RecoveryOffers offers(*store, &keeper, collectRecoveryOffers(folder));
    auto* card = new RecoveryOfferCard(offers, &window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(card->isVisible());
    auto* message = child<QLabel>("recoveryMessage");
    EXPECT_EQ(message->text().toStdString(), "上次退出时有未保存的更改：A.zorvi");
    EXPECT_EQ(child<QPushButton>("restoreRecoveryButton")->text().toStdString(),
              "恢复未保存的更改");
    EXPECT_EQ(child<QPushButton>("discardRecoveryButton")->text().toStdString(), "丢弃");

    QTest::mouseClick(child<QPushButton>("restoreRecoveryButton"), Qt::LeftButton);
    ASSERT_EQ(store->order().size(), 1u);
    const DocState& restored = activeDoc();
    // Unsaved but with its old path: the later save can go straight to /p/A.zorvi.
    EXPECT_TRUE(restored.dirty);
    EXPECT_EQ(restored.filePath, "/p/A.zorvi");
    EXPECT_EQ(projectToJson(restored.project), recoveredText);
    // The copy stays until the recovered edits are saved or declined.
    EXPECT_EQ(copies().size(), 2u);

    // The next copy: a document that never had a file.
    ASSERT_TRUE(card->isVisible());
    // The same label now shows the second offer, so the card is updated in place and the pointer
    // taken earlier is still good.
    EXPECT_EQ(message->text().toStdString(), "上次退出时有未保存的更改：草稿");
    QTest::mouseClick(child<QPushButton>("discardRecoveryButton"), Qt::LeftButton);
    // Discarding removes its own copy at once and must leave the restored one, whose edits are not
    // saved yet.
    EXPECT_EQ(copies(), std::vector<std::string>{"old-a.zorvi-recovery"});
    EXPECT_EQ(store->order().size(), 1u);
    // old-a is still on disk, yet the card goes: an offer that was answered is not made again.
    EXPECT_FALSE(card->isVisible());

    // Saving the recovered document takes its copy away.
    ASSERT_TRUE(wait(store->saveProject()).result().done());
    // The folder is listed only after the keeper has finished its disk work; without the wait the
    // copy might still be there.
    keeper.waitForDisk();
    EXPECT_TRUE(copies().empty());
    EXPECT_EQ(files.files["/p/A.zorvi"], projectToJson(activeDoc().project));
}

TEST_F(RecoveryOfferTest, NothingToOfferShowsNoCard) {
    // SetUp left two copies on disk, so the empty list passed here, and not an empty folder, is
    // what keeps the card hidden.
    RecoveryOffers offers(*store, &keeper, {});
    auto* card = new RecoveryOfferCard(offers, &window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_FALSE(card->isVisible());
}

TEST_F(RecoveryOfferTest, LongNamesWrapInsideTheCard) {
    const std::string longName =
        "某化工厂二号反应釜冷却水回路失效导致超温超压事故树分析（第三版修订稿）.zorvi";
    // With old-new gone and old-a written again under the same name, the long path is the one
    // offer the card can show.
    removeRecoveryCopy(recoveryCopyPath(folder, "old-new"));
    writeRecoveryCopy(
        recoveryCopyPath(folder, "old-a"),
        {"/home/工程师/项目/二〇二六年度安全评价/反应釜/" + longName, 4, recoveredText});
    RecoveryOffers offers(*store, &keeper, collectRecoveryOffers(folder));
    new RecoveryOfferCard(offers, &window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* cardWidget = child<QWidget>("recoveryCard");
    for (const char* name : {"recoveryMessage", "recoveryDetail"}) {
        auto* label = child<QLabel>(name);
        EXPECT_LE(label->geometry().right(), cardWidget->width()) << name;
        // heightForWidth is the height the wrapped text needs at the label's width; a smaller
        // label would cut off lines.
        EXPECT_GE(label->height(), label->heightForWidth(label->width())) << name;
    }
    // The path is shortened in the middle rather than cut at the card's edge.
    auto* detail = child<QLabel>("recoveryDetail");
    const QFontMetrics metrics(detail->font());
    // Measures line by line, because the detail text may hold several and each has to fit by
    // itself.
    for (const QString& line : detail->text().split('\n'))
        EXPECT_LE(metrics.horizontalAdvance(line), detail->width()) << line.toStdString();
    // The ellipsis proves that the path was really shortened; a text that merely happened to fit
    // would pass the width check too.
    EXPECT_TRUE(detail->text().contains(QStringLiteral("…"))) << detail->text().toStdString();
}

} // namespace
} // namespace zorvi::ui::testing
