/*
 * Downloads one HTTPS link into a folder and answers through a future. download() fills a Transfer
 * that the exchange's handlers share by shared_ptr, so it lives as long as any of them. An
 * accepted status opens the partial file, each chunk is written, hashed if a digest is expected,
 * and counted, and the end of the body leads to the digest check and the rename. Success and
 * failure both go through finish(), which answers only once.
 */
#include "host/update/download.hpp"

#include "host/ai/http_exchange.hpp"
#include "host/ai/http_status.hpp"
#include "host/update/download_name.hpp"
#include "host/update/system_file.hpp"

#include <QCryptographicHash>
#include <QPromise>
#include <memory>

namespace zorvi::host::update {
namespace {

// One download's state, shared by the exchange's handlers.
struct Transfer {
    std::filesystem::path target;
    std::filesystem::path partial;
    std::optional<std::string> sha256;
    ProgressSink progress;
    QPromise<CommandResult> promise;
    std::unique_ptr<OutputFile> file;
    std::optional<QCryptographicHash> hash; // only when a digest is expected
    std::uint64_t total = 0;
    std::uint64_t downloaded = 0;
    // The value of `downloaded` at the last progress event; never above it, so their unsigned
    // difference cannot wrap.
    std::uint64_t reported = 0;
    bool answered = false; // a status came: later failures break the stream
    bool done = false;

    // The first result wins: a failure that arrives after the answer is ignored. Dropping the file
    // closes it but leaves the partial on disk, where the next download to the same name truncates
    // it.
    void finish(CommandResult result) {
        if (done) return;
        done = true;
        file.reset();
        promise.addResult(std::move(result));
        promise.finish();
    }
    void fail(std::string message) { finish(CommandResult::failure(std::move(message))); }

    void send(std::uint64_t totalNow) {
        progress(Json{{"downloaded", downloaded}, {"total", totalNow}});
        reported = downloaded;
    }

    // The file is created only after a 2xx status, so an error page neither creates nor truncates
    // the partial. On false the promise has already been answered.
    bool open(int status) {
        answered = true;
        if (status < 200 || status > 299) {
            fail("下载失败：HTTP " + ai::status_text(status));
            return false;
        }
        try {
            file = std::make_unique<OutputFile>(partial);
        } catch (const SystemError& e) {
            fail(e.what());
            return false;
        }
        return true;
    }

    bool write(const QByteArray& chunk) {
        try {
            file->write({chunk.constData(), static_cast<std::size_t>(chunk.size())});
        } catch (const SystemError& e) {
            fail(e.what());
            return false;
        }
        if (hash) hash->addData(chunk);
        downloaded += static_cast<std::uint64_t>(chunk.size());
        // With chunks of 100000 bytes, the first event goes out at 300000 and the next at 600000:
        // the count restarts from the last report, not from multiples of the step.
        if (downloaded - reported >= kProgressStep) send(total);
        return true;
    }

    void end() {
        // Without a known length `total` is 0, so a body of 500 bytes reports 500 of 500. This
        // event precedes the result.
        send(std::max(total, downloaded));
        try {
            // Closed explicitly, because the destructor would swallow an error that the system
            // reports only on close, and the file would still be renamed.
            file->close();
            file.reset();
            // toHex() gives lowercase, while the expected digest may be written in capitals.
            if (hash && hash->result().toHex().toStdString() != lower(*sha256)) {
                std::filesystem::remove(partial);
                return fail("下载校验失败");
            }
            std::error_code error;
            // Both names are in one folder, so the rename stays within a file system and on POSIX
            // replaces an existing target in one step.
            std::filesystem::rename(partial, target, error);
            if (error) throw SystemError(system_text(error.value()));
        } catch (const SystemError& e) {
            return fail(e.what());
        }
        finish(CommandResult::success(target.string()));
    }

    static std::string lower(std::string text) {
        for (char& c : text)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return text;
    }
};

} // namespace

// `+=` appends to the name itself: "a.dmg" becomes "a.dmg.part", where `/=` would add a folder
// level.
std::filesystem::path partial_path(const std::filesystem::path& target) {
    std::filesystem::path partial = target;
    partial += ".part";
    return partial;
}

QFuture<CommandResult> download(const DownloadRequest& request, ProgressSink progress) {
    // Compared in exact case; a refusal creates no file and sends no progress.
    if (!request.url.starts_with("https://"))
        return ready(CommandResult::failure(std::string("不支持的下载链接")));
    auto transfer = std::make_shared<Transfer>();
    transfer->target = request.folder / safe_filename(request.url);
    transfer->partial = partial_path(transfer->target);
    transfer->sha256 = request.sha256;
    if (request.sha256) transfer->hash.emplace(QCryptographicHash::Sha256);
    transfer->progress = std::move(progress);
    transfer->promise.start();
    QFuture<CommandResult> future = transfer->promise.future();

    ai::HttpExchange::Handlers handlers;
    handlers.length = [transfer](qint64 length) {
        transfer->total = length > 0 ? static_cast<std::uint64_t>(length) : 0;
    };
    handlers.status = [transfer](int status) { return transfer->open(status); };
    handlers.chunk = [transfer](const QByteArray& chunk) { return transfer->write(chunk); };
    handlers.end = [transfer] { transfer->end(); };
    handlers.failure = [transfer](const std::string& message) {
        transfer->fail((transfer->answered ? "下载中断：" : "下载失败：") + message);
    };
    ai::HttpExchange::start({"GET",
                             request.url,
                             {},
                             {},
                             std::chrono::milliseconds::zero(),
                             request.connect,
                             request.authorities},
                            std::move(handlers));
    return future;
}

} // namespace zorvi::host::update
