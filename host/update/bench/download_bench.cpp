// How fast an installer streams to disk: a 256 MiB body from an HTTPS server
// on 127.0.0.1 (its own thread), through download_update, with the peak
// resident memory before and after, which should not grow with the body.
#include "host/await_result.hpp"
#include "host/event_channel.hpp"
#include "host/update/tests/fake_update_server.hpp"
#include "host/update/update_commands.hpp"

#include <QCoreApplication>
#include <QSslConfiguration>
#include <QThread>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <future>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using namespace zorvi::host;

constexpr std::uint64_t kBody = 256ull * 1024 * 1024;

// ru_maxrss is in KiB on Linux, so dividing by 1024 gives MiB. It is a high-water mark that never
// falls, so a later reading is at least as large as an earlier one.
double peakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The server lives on a thread of its own, as a real one would be elsewhere.
class ServerThread : public QThread {
public:
    explicit ServerThread(const ai::testing::TestCertificate& certificate)
        : certificate_(certificate) {}
    // Blocks until run() has published the address. Call it once: a second get_future() on the
    // same promise throws.
    std::string url() { return url_.get_future().get(); }

protected:
    // The server is built here rather than in the constructor, so it is created, served by exec()
    // and destroyed on this thread.
    void run() override {
        update::testing::FakeUpdateServer server(certificate_);
        server.route("/zorvi.dmg", {200, "0123456789abcdefghijklmnopqrstuv", kBody});
        // Published after the route is set, so the first request cannot arrive ahead of it.
        url_.set_value(server.url("/zorvi.dmg"));
        exec();
    }

private:
    // Only a reference: the certificate must outlive the thread.
    const ai::testing::TestCertificate& certificate_;
    std::promise<std::string> url_;
};

void BM_Download(benchmark::State& state) {
    const auto certificate = ai::testing::TestCertificate::make();
    // Changes Qt's default for the whole process, so connections that use it accept the server's
    // own certificate.
    QSslConfiguration trusting = QSslConfiguration::defaultConfiguration();
    trusting.addCaCertificate(certificate.certificate);
    QSslConfiguration::setDefaultConfiguration(trusting);
    ServerThread server(certificate);
    server.start();
    const std::string url = server.url();

    char pattern[] = "/tmp/zorvi-download-bench-XXXXXX";
    // mkdtemp replaces the X's in place, which is why the pattern is a writable array.
    const std::filesystem::path folder = mkdtemp(pattern);
    update::UpdateSettings settings = update::default_update_settings();
    settings.downloadFolder = [folder] { return folder; };
    CommandTable table;
    update::register_update_commands(table, settings);
    EventChannel progress([](Json) {});

    // Read after the setup, so that the server's and the table's memory is already in the
    // baseline.
    const double before = peakMiB();
    for (auto _ : state) {
        const CommandResult result =
            await_result(table.invoke("download_update", {{"url", url}, {"on", progress.id()}}));
        if (!result.ok) state.SkipWithError(result.value.dump().c_str());
    }
    // Three iterations of 256 MiB count as 768 MiB.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBody));
    state.counters["peak_MiB_before"] = before;
    state.counters["peak_MiB_after"] = peakMiB();
    // quit() ends exec() and wait() joins the thread; destroying a QThread that still runs would
    // abort the program.
    server.quit();
    server.wait();
    std::filesystem::remove_all(folder);
}
// Wall-clock time, because part of the work happens on the server's thread and in waiting for the
// socket.
BENCHMARK(BM_Download)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    // Must exist before the event loops and sockets of the benchmark are used.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
