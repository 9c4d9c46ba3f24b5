// zorvi --screenshot run as a process, the way the README's pictures are taken.
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct ProcessRun {
    int exitCode = -1;
    QString errors;
};

ProcessRun zorvi(const QStringList& args) {
    QProcess process;
    process.start(ZORVI_APP, args);
    if (!process.waitForFinished(60000)) {
        process.kill();
        return {};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardError())};
}

// Colours in a coarse grid of samples: a blank or one-colour picture has one.
int distinctColours(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7) colours.insert(image.pixel(x, y));
    return static_cast<int>(colours.size());
}

TEST(ZorviScreenshot, WritesTheWindowAtItsStartSize) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString welcome = dir.filePath("welcome.png");
    const QString project = dir.filePath("pump.png");
    const struct {
        QStringList args;
        QString out;
    } cases[] = {
        {{"--screenshot", welcome}, welcome},
        {{"--screenshot", project, "--transfer", "--compute", "--select", "e1",
          ZORVI_FIXTURES "/chinese.zorvi"},
         project},
    };
    for (const auto& c : cases) {
        const ProcessRun run = zorvi(c.args);
        ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
        const QImage image(c.out);
        ASSERT_FALSE(image.isNull()) << c.out.toStdString();
        EXPECT_EQ(image.size(), QSize(1100, 720));
        EXPECT_GT(distinctColours(image), 20) << c.out.toStdString();
    }
}

TEST(ZorviScreenshot, TheTraceLogTabShowsARecordedExchange) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString out = dir.filePath("ai-debug.png");
    const ProcessRun run =
        zorvi({"--screenshot", out, "--show", "aidebug", ZORVI_FIXTURES "/chinese.zorvi"});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QImage image(out);
    ASSERT_EQ(image.size(), QSize(1100, 720));
    // The log's dark fill spans the lower part of the window, right of its texts.
    const QRgb fill = qRgb(0x0E, 0x13, 0x1B);
    int dark = 0;
    for (int y = 360; y < 680; y += 4) dark += image.pixel(1060, y) == fill ? 1 : 0;
    EXPECT_GT(dark, 30);
}

TEST(ZorviScreenshot, FailuresEndWithAMessageAndNoPicture) {
    QTemporaryDir dir;
    const QString out = dir.filePath("never.png");
    const struct {
        const char* name;
        QStringList args;
        const char* message;
    } cases[] = {
        {"unwritable target", {"--screenshot", dir.filePath("no/such/dir/x.png")}, "screenshot"},
        {"missing file", {"--screenshot", out, dir.filePath("missing.zorvi")}, "cannot open"},
        {"unknown node",
         {"--screenshot", out, "--select", "Q9", ZORVI_FIXTURES "/chinese.zorvi"},
         "Q9"},
        {"option without value", {"--screenshot"}, "needs a value"},
        {"picture options alone", {"--compute"}, "--screenshot"},
    };
    for (const auto& c : cases) {
        const ProcessRun run = zorvi(c.args);
        EXPECT_NE(run.exitCode, 0) << c.name;
        EXPECT_TRUE(run.errors.contains(c.message)) << c.name << ": " << run.errors.toStdString();
        EXPECT_FALSE(QFile::exists(out)) << c.name;
    }
}

} // namespace
