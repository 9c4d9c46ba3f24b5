// The update store over fake host commands: the silent and the manual check,
// the banner across a simulated restart, skipping, and one download with its
// progress.
#include "ui/update/tests/fake_update_commands.hpp"
#include "ui/update/update_store.hpp"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

namespace zorvi::ui::update {
namespace {

using testing::FakeUpdateCommands;

// Handling one event may queue another, so a single pass might leave an answer half delivered.
// Five passes give such chains room to run out.
void settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

class UpdateStoreTest : public ::testing::Test {
protected:
    // A new store over the same "disk": a restart of the application.
    std::unique_ptr<UpdateStore> start(bool manual = false) {
        // init() comes before the check because it fetches the remembered skipped version; the
        // banner's visibility depends on it.
        auto store = std::make_unique<UpdateStore>(table);
        store->init();
        store->check(manual);
        settle();
        return store;
    }

    // `fake` must be declared before `table`: the table is built from it, and its handlers point
    // back into it until the fixture is destroyed.
    FakeUpdateCommands fake;
    host::CommandTable table = fake.table();
};

TEST_F(UpdateStoreTest, TheSilentCheckShowsTheBannerUntilDismissedOrSkipped) {
    // The answer must be set before start(), which runs the check and delivers its result before
    // returning.
    fake.checkAnswer = host::CommandResult::success(FakeUpdateCommands::info("0.2.0", true));
    auto store = start();
    EXPECT_TRUE(store->bannerVisible());
    EXPECT_FALSE(store->dialogOpen());
    EXPECT_FALSE(store->toast());
    store->dismiss();
    EXPECT_FALSE(store->bannerVisible());

    store = start(); // a dismissal lasts until the next check
    EXPECT_TRUE(store->bannerVisible());
    store->openDialog();
    store->skipVersion();
    EXPECT_FALSE(store->dialogOpen());
    EXPECT_FALSE(store->bannerVisible());
    // The skip has to reach the fake's disk, since the next store has no other way to learn of it.
    EXPECT_EQ(fake.skippedOnDisk, "0.2.0");

    store = start(); // the manifest still names 0.2.0
    EXPECT_EQ(store->skipped(), "0.2.0");
    EXPECT_FALSE(store->bannerVisible());

    // Skipping applies to one version: with 0.2.0 remembered, 0.2.1 brings the banner back.
    fake.checkAnswer = host::CommandResult::success(FakeUpdateCommands::info("0.2.1", true));
    store = start();
    EXPECT_TRUE(store->bannerVisible());
}

TEST_F(UpdateStoreTest, TheManualCheckAnswersWithANoticeOrTheDialog) {
    fake.checkAnswer = host::CommandResult::success(FakeUpdateCommands::info("0.1.3", false));
    auto store = start(true);
    EXPECT_EQ(store->toast(), "已是最新版本 v0.1.3");
    EXPECT_FALSE(store->dialogOpen());

    fake.checkAnswer = host::CommandResult::failure("联网失败：Connection refused");
    store = start(true);
    // The notice is a fixed sentence; the host's own failure text is not shown to the user.
    EXPECT_EQ(store->toast(), "检查更新失败，请稍后重试");
    store = start(false); // a silent check says nothing
    EXPECT_FALSE(store->toast());

    // Even a skipped version opens the dialog when asked for.
    fake.skippedOnDisk = "0.2.0";
    fake.checkAnswer = host::CommandResult::success(FakeUpdateCommands::info("0.2.0", true));
    store = start(true);
    EXPECT_TRUE(store->dialogOpen());
    EXPECT_FALSE(store->bannerVisible());
    EXPECT_FALSE(store->toast());
}

TEST_F(UpdateStoreTest, OneCheckAtATime) {
    fake.checkAnswer = host::CommandResult::success(FakeUpdateCommands::info("0.1.3", false));
    // Built without start(), which would deliver the answer before the test could see the check in
    // progress. With no init(), update_get_skipped is also absent from the calls.
    UpdateStore store(table);
    store.check(true);
    EXPECT_TRUE(store.checking());
    // Asked again before events are processed, so the first check is still open; the list of calls
    // below shows that this one never reached the host.
    store.check(true);
    settle();
    EXPECT_FALSE(store.checking());
    EXPECT_EQ(fake.names(), std::vector<std::string>{"check_update"});
}

TEST_F(UpdateStoreTest, TheNoticeGoesAfterItsTime) {
    fake.checkAnswer = host::CommandResult::failure("x");
    auto store = start(true);
    ASSERT_TRUE(store->toast());
    QElapsedTimer shown;
    shown.start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !store->toast(); }, 5000));
    // The timer starts after start() has already processed events, so the notice is slightly older
    // than the measured time; the 100 ms allow for that. The 5000 ms above only bound the wait.
    EXPECT_GE(shown.elapsed(), UpdateStore::kNoticeMs - 100);
}

TEST_F(UpdateStoreTest, ADownloadReportsItsPercentAndEnds) {
    host::Json info = FakeUpdateCommands::info("0.2.0", true);
    // The hash from the manifest must travel on to the download command, which the recorded
    // arguments below confirm.
    info["sha256"] = "ab12";
    fake.checkAnswer = host::CommandResult::success(info);
    auto store = start(true);
    store->startDownload();
    EXPECT_EQ(store->downloadStatus(), DownloadStatus::Downloading);
    store->startDownload(); // one at a time
    ASSERT_EQ(fake.names().back(), "download_update");
    EXPECT_EQ(fake.calls.back().args.dump(),
              R"({"url":"https://d.example/zorvi.dmg","sha256":"ab12"})");

    // Percentages are rounded and capped: 262144 of 614400 is 42.7 and gives 43, 524288 gives 85,
    // and 700000 exceeds the total and gives 100. A total of 0 means the size is unknown, shown as
    // -1.
    const struct {
        std::uint64_t downloaded, total;
        int pct;
    } steps[] = {{262144, 614400, 43}, {524288, 614400, 85}, {700000, 614400, 100}, {5, 0, -1}};
    for (const auto& step : steps) {
        fake.progress(step.downloaded, step.total);
        settle();
        EXPECT_EQ(store->downloadPct(), step.pct) << step.downloaded;
    }
    store->closeDialog(); // the download goes on
    fake.finishDownload(host::CommandResult::success("/home/u/Downloads/zorvi.dmg"));
    settle();
    EXPECT_EQ(store->downloadStatus(), DownloadStatus::Done);
    // The last progress step left -1, so this 100 comes from finishing and not from a progress
    // event.
    EXPECT_EQ(store->downloadPct(), 100);
    store->openInstaller();
    EXPECT_EQ(fake.calls.back().args.dump(), R"({"path":"/home/u/Downloads/zorvi.dmg"})");

    // Starting again after a finished download is allowed and must clear the old path at once,
    // before the new result is known.
    store->startDownload();
    EXPECT_FALSE(store->downloadedPath());
    fake.finishDownload(host::CommandResult::failure("下载失败：HTTP 404 Not Found"));
    settle();
    EXPECT_EQ(store->downloadStatus(), DownloadStatus::Error);
    EXPECT_EQ(store->downloadError(), "下载失败：HTTP 404 Not Found");
    const std::vector<std::string> names = fake.names();
    // Two commands for three startDownload() calls: the one made while a download was running sent
    // nothing.
    EXPECT_EQ(std::count(names.begin(), names.end(), "download_update"), 2);
}

TEST_F(UpdateStoreTest, WithoutALinkThereIsNothingToOpenOrDownload) {
    // The update itself is announced as usual; only its url is null.
    fake.checkAnswer =
        host::CommandResult::success(FakeUpdateCommands::info("0.2.0", true, "", nullptr));
    auto store = start(true);
    store->startDownload();
    store->openDownload();
    EXPECT_EQ(store->downloadStatus(), DownloadStatus::Idle);
    // The exact list proves that neither open_url nor download_update was sent, and that the
    // skipped version is fetched before the check.
    EXPECT_EQ(fake.names(), (std::vector<std::string>{"update_get_skipped", "check_update"}));
}

} // namespace
} // namespace zorvi::ui::update
