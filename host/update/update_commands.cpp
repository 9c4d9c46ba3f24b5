/*
 * Puts the update commands into a command table and supplies their default settings. Registration
 * moves the settings into one shared constant object that the handlers keep alive, so they do not
 * depend on the caller's copy. The manifest check and the download answer through futures while
 * the network works; reading and storing the skipped version answer at once from the state file.
 * Manifest, network and file errors handled here become failed results with a text to show.
 */
#include "host/update/update_commands.hpp"

#include "host/ai/http_exchange.hpp"
#include "host/event_channel.hpp"
#include "host/update/download.hpp"
#include "host/update/extra_authorities.hpp"
#include "host/update/manifest.hpp"
#include "host/update/system_file.hpp"
#include "host/update/update_state.hpp"

#include <QDir>
#include <QPromise>
#include <QStandardPaths>
#include <algorithm>
#include <memory>

namespace zorvi::host::update {
namespace {

std::filesystem::path path_of(const QString& folder) {
    return std::filesystem::path(folder.toStdString());
}

// The first of the standard folders the system knows.
std::filesystem::path first_known(std::initializer_list<QStandardPaths::StandardLocation> kinds) {
    // The order of the list is the order of preference. Qt returns an empty string for a folder it
    // cannot determine, and the temporary folder is used if that holds for each kind.
    for (const auto kind : kinds)
        if (const QString folder = QStandardPaths::writableLocation(kind); !folder.isEmpty())
            return path_of(folder);
    return path_of(QDir::tempPath());
}

std::filesystem::path default_state_file() {
#ifdef Q_OS_MACOS
    constexpr auto config = QStandardPaths::GenericDataLocation; // Application Support
#else
    constexpr auto config = QStandardPaths::GenericConfigLocation;
#endif
    const QString folder = QStandardPaths::writableLocation(config);
    // On Linux this is normally ~/.config/Zorvi/update.json. Without a known folder the file goes
    // directly into the temporary one.
    return (folder.isEmpty() ? path_of(QDir::tempPath()) : path_of(folder) / "Zorvi") /
           "update.json";
}

// Returns before the exchange is over. The promise and the body are therefore shared with the
// handlers, which answer once, either from the end or from the failure.
QFuture<CommandResult> check(const UpdateSettings& settings) {
    auto promise = std::make_shared<QPromise<CommandResult>>();
    promise->start();
    auto body = std::make_shared<std::string>();
    auto answer = [promise](CommandResult result) {
        promise->addResult(std::move(result));
        promise->finish();
    };
    ai::HttpExchange::Handlers handlers;
    // The manifest is read whatever the status.
    handlers.status = [](int) { return true; };
    // With a limit of 1048576 bytes and 1048570 held, a chunk of 100 has room for 7, which makes
    // 1048577 and is refused as too large. The inner minimum keeps the unsigned subtraction from
    // wrapping. Returning true lets the exchange run on to its end, where the error is reported.
    handlers.chunk = [body](const QByteArray& chunk) {
        // Kept one byte past the limit, so that the reader refuses it; no more is held.
        const std::size_t room =
            kMaxManifestBytes + 1 - std::min(body->size(), kMaxManifestBytes + 1);
        body->append(chunk.constData(), std::min(room, static_cast<std::size_t>(chunk.size())));
        return true;
    };
    // The version and platform are copied, since the handler runs after check has returned and
    // must not hold on to its reference. Parsing waits until here because the body may come in
    // many chunks.
    handlers.end = [answer, body, current = settings.current, platform = settings.platform] {
        try {
            answer(CommandResult::success(
                to_json(evaluate(current, parse_manifest(*body), platform))));
        } catch (const ManifestError& e) {
            answer(CommandResult::failure("清单解析失败：" + std::string(e.what())));
        }
    };
    handlers.failure = [answer](const std::string& message) {
        answer(CommandResult::failure("联网失败：" + message));
    };
    // The fields go by position: the total time stands before the connection time, and as both are
    // durations a swap would still compile.
    ai::HttpExchange::start({"GET",
                             settings.manifestUrl,
                             {},
                             {},
                             settings.manifestTotal,
                             settings.manifestConnect,
                             settings.authorities},
                            std::move(handlers));
    return promise->future();
}

} // namespace

// The platform name must be spelled like the keys under "platforms" and "downloads" in the
// manifest, or its entries are not found. Any system other than macOS and Windows counts as linux.
UpdateSettings default_update_settings() {
    UpdateSettings settings;
    settings.manifestUrl = ZORVI_UPDATE_MANIFEST_URL;
    settings.current = ZORVI_VERSION;
#if defined(Q_OS_MACOS)
    settings.platform = "macos";
#elif defined(Q_OS_WIN)
    settings.platform = "windows";
#else
    settings.platform = "linux";
#endif
    // Both folders are given as functions and looked up when a command needs them, not when the
    // settings are made.
    settings.stateFile = default_state_file;
    settings.downloadFolder = [] {
        return first_known({QStandardPaths::DownloadLocation, QStandardPaths::HomeLocation});
    };
    settings.authorities = extra_authorities();
    return settings;
}

void register_update_commands(CommandTable& table, UpdateSettings settings) {
    auto shared = std::make_shared<const UpdateSettings>(std::move(settings));
    table.add("check_update", [shared](const Arguments&) { return check(*shared); });
    table.add_sync("update_get_skipped", [shared](const Arguments&) {
        const auto skipped = read_skipped(shared->stateFile());
        return CommandResult::success(skipped ? Json(*skipped) : Json(nullptr));
    });
    table.add_sync("update_set_skipped", [shared](const Arguments& args) {
        // Read outside the try, which turns only the errors of writing the file into an answer.
        const std::string version = args.string("version");
        try {
            write_skipped(shared->stateFile(), version);
        } catch (const SystemError& e) {
            return CommandResult::failure(std::string(e.what()));
        }
        return CommandResult::success(nullptr);
    });
    // The settings and arguments are copied into the request before the download starts. The
    // channel's id is captured by value, because progress is still sent after this handler has
    // returned.
    table.add("download_update", [shared](const Arguments& args) {
        DownloadRequest request;
        request.url = args.string("url");
        request.sha256 = args.optional_string("sha256");
        const std::string channel = args.string("on");
        request.folder = shared->downloadFolder();
        request.connect = shared->downloadConnect;
        request.authorities = shared->authorities;
        return download(request, [channel](Json progress) {
            EventChannel::send(channel, std::move(progress));
        });
    });
}

} // namespace zorvi::host::update
