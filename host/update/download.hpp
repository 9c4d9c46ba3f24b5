#pragma once
// Streams an installer to disk: to a name beside the target while it comes,
// renamed onto the target once the whole body has arrived (and matched its
// digest, when one is known).

#include "host/command_result.hpp"

#include <QFuture>
#include <QList>
#include <QSslCertificate>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace zorvi::host::update {

inline constexpr std::uint64_t kProgressStep = 262144; // bytes between progress events

struct DownloadRequest {
    std::string url;
    std::filesystem::path folder;
    std::optional<std::string> sha256; // hex
    std::chrono::milliseconds connect{10'000};
    QList<QSslCertificate> authorities; // trusted besides the system's
};

// `downloaded` and `total` (0 when the length is unknown), after every
// kProgressStep bytes and once at the end with total ≥ downloaded.
using ProgressSink = std::function<void(Json progress)>;

// The saved file's full path, or the failure text. Runs on the calling
// thread's event loop.
QFuture<CommandResult> download(const DownloadRequest& request, ProgressSink progress);

// The name the body is written under until it is whole.
std::filesystem::path partial_path(const std::filesystem::path& target);

} // namespace zorvi::host::update
