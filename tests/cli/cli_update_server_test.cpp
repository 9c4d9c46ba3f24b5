// zorvi-cli update against an update server on 127.0.0.1: trusted through
// ZORVI_UPDATE_CA_FILE, check prints what the served manifest means and
// download saves the served installer in the Downloads folder; without that
// trust the certificate is refused, and a trust file without a certificate
// is bad usage.
#include "host/ai/tests/fake_chat_service.hpp"
#include "host/update/tests/fake_update_server.hpp"
#include "tests/cli/cli_process.hpp"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

using zorvi::cli::testing::Outcome;
using zorvi::host::ai::testing::TestCertificate;
using zorvi::host::update::testing::FakeUpdateServer;
using zorvi::host::update::testing::Route;

// Reads in binary mode so the bytes come back unaltered. A file that can't be opened yields an
// empty string rather than an error, so a missing download shows up as a content mismatch.
std::string contents(const QString& file) {
    std::ifstream in(file.toStdString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class CliUpdateServer : public ::testing::Test {
protected:
    // Made once and shared by the whole suite. GoogleTest runs this before it constructs the first
    // fixture, which matters because the `server` member dereferences the pointer while the
    // fixture is being built.
    static void SetUpTestSuite() { certificate = new TestCertificate(TestCertificate::make()); }
    static void TearDownTestSuite() { delete certificate; }

    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(QDir(home.path()).mkpath("Downloads"));
        QFile pem(home.filePath("authority.pem"));
        ASSERT_TRUE(pem.open(QIODevice::WriteOnly));
        // The write is buffered; `pem` closes and flushes when it goes out of scope at the end of
        // SetUp, so the file is complete before a test starts the CLI.
        pem.write(certificate->certificate.toPem());
    }

    // Runs the CLI with a home of its own while this thread's event loop
    // keeps serving; `trust` names the file given as ZORVI_UPDATE_CA_FILE.
    Outcome run(const QStringList& args, const QString& trust) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", home.path());
        environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
        // An inherited value could send downloads outside the temporary home, away from the
        // Downloads folder the tests look in.
        environment.remove("XDG_DOWNLOAD_DIR");
        // An empty `trust` also clears a value inherited from the calling shell, so the refusal
        // test really runs without one.
        if (trust.isEmpty())
            environment.remove("ZORVI_UPDATE_CA_FILE");
        else
            environment.insert("ZORVI_UPDATE_CA_FILE", trust);
        return zorvi::cli::testing::runCli(QStringList{"update"} + args, {}, environment);
    }
    QString trusted() const { return home.filePath("authority.pem"); }

    static TestCertificate* certificate;
    QTemporaryDir home;
    FakeUpdateServer server{*certificate};
};

TestCertificate* CliUpdateServer::certificate = nullptr;

TEST_F(CliUpdateServer, CheckPrintsWhatTheServedManifestMeans) {
    const QByteArray manifest =
        R"({"version": "v9.0.0", "notes": "新功能", "page": "https://zorvi.cn/download"})";
    // The size is in bytes, not characters, so the Chinese notes count at their encoded length.
    server.route("/binary/latest.json", Route{200, manifest, std::uint64_t(manifest.size())});
    const QString url = QString::fromStdString(server.url("/binary/latest.json"));

    // `this->` is needed because the new local `run` already hides the method inside its own
    // initializer.
    const Outcome run = this->run({"check", "--manifest", url}, trusted());
    ASSERT_EQ(run.code, 0) << run.err;
    // `current` is the CLI's own version, so this literal has to change with it. `latest` keeps
    // the manifest's leading "v", and the manifest's `page` comes out as `url`.
    EXPECT_EQ(run.out, R"({"current":"0.1.3","latest":"v9.0.0","has_update":true,)"
                       R"("notes":"新功能","url":"https://zorvi.cn/download"})"
                       "\n");
    EXPECT_EQ(run.err, "");
}

TEST_F(CliUpdateServer, DownloadSavesTheInstallerInTheDownloadsFolder) {
    // The size exceeds the 16-byte text, so the expected bytes come from FakeUpdateServer::body.
    // 700 * 1024 is 716800 bytes, or 0.68 MiB, which the progress line rounds to 0.7.
    const Route installer{200, "0123456789abcdef", 700 * 1024};
    server.route("/files/zorvi-9.0.0.deb", installer);
    const Outcome run = this->run(
        {"download", QString::fromStdString(server.url("/files/zorvi-9.0.0.deb"))}, trusted());
    ASSERT_EQ(run.code, 0) << run.err;
    const QString saved = QDir(home.filePath("Downloads")).filePath("zorvi-9.0.0.deb");
    EXPECT_EQ(run.out, saved.toStdString() + "\n");
    EXPECT_TRUE(contents(saved) == FakeUpdateServer::body(installer).toStdString());
    // Only the end is compared, since stderr may hold earlier progress output.
    EXPECT_TRUE(run.err.ends_with("] 100%  0.7 / 0.7 MiB\n")) << run.err;
}

TEST_F(CliUpdateServer, WithoutTheTrustTheCertificateIsRefused) {
    server.route("/binary/latest.json", Route{200, R"({"version": "9.0.0"})", 20});
    server.route("/z.deb", Route{200, "z", 10});
    const QString manifest = QString::fromStdString(server.url("/binary/latest.json"));

    const Outcome check = run({"check", "--manifest", manifest}, {});
    EXPECT_EQ(check.code, 1);
    EXPECT_EQ(check.out, "");
    EXPECT_TRUE(check.err.starts_with("联网失败：")) << check.err;
    EXPECT_NE(check.err.find("certificate"), std::string::npos) << check.err;

    const Outcome download = run({"download", QString::fromStdString(server.url("/z.deb"))}, {});
    EXPECT_EQ(download.code, 1);
    EXPECT_TRUE(download.err.starts_with("下载失败：")) << download.err;
    EXPECT_NE(download.err.find("certificate"), std::string::npos) << download.err;
    // A refused connection must not leave even an empty file under the installer's name.
    EXPECT_FALSE(QFile::exists(QDir(home.filePath("Downloads")).filePath("z.deb")));
}

TEST_F(CliUpdateServer, ATrustFileWithoutACertificateIsBadUsage) {
    QFile empty(home.filePath("empty.pem"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    // No route is registered here: the command is expected to fail over the trust file, whatever
    // the server would answer.
    const QString manifest = QString::fromStdString(server.url("/binary/latest.json"));
    // `empty.pem` exists with zero bytes and `missing.pem` is never created. Both must give exit
    // code 2, distinct from the 1 of a refused certificate.
    for (const QString& trust : {home.filePath("empty.pem"), home.filePath("missing.pem")}) {
        const Outcome run = this->run({"check", "--manifest", manifest}, trust);
        EXPECT_EQ(run.code, 2) << trust.toStdString();
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("ZORVI_UPDATE_CA_FILE names no PEM certificate"), std::string::npos)
            << run.err;
    }
}

} // namespace
