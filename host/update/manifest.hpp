#pragma once
// The published update manifest, and what it means for the running version.

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zorvi::host::update {

using Json = nlohmann::ordered_json;

struct PlatformEntry {
    std::string version;
    std::optional<std::string> url;
    std::optional<std::string> sha256; // hex digest of the installer
};

struct Manifest {
    std::string version;
    std::string notes;
    std::optional<std::string> page;
    std::vector<std::pair<std::string, std::string>> downloads;   // platform key → link
    std::vector<std::pair<std::string, PlatformEntry>> platforms; // platform key → entry
};

// A text that is not a manifest: bad JSON, a repeated key, a missing or
// mistyped member. Unknown members are ignored.
class ManifestError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A manifest is a short JSON file; a longer answer is not one.
inline constexpr std::size_t kMaxManifestBytes = 1024 * 1024;

Manifest parse_manifest(std::string_view text);

struct UpdateInfo {
    std::string current;
    std::string latest; // as the manifest writes it
    bool has_update = false;
    std::string notes;
    std::optional<std::string> url;
    std::optional<std::string> sha256; // of the platform entry, when the link is a download
};

// The platform's own entry first, then the manifest's version with the
// platform's download link, then the download page.
UpdateInfo evaluate(std::string_view current, const Manifest& manifest, std::string_view platform);

// `current`, `latest`, `has_update`, `notes`, `url`, and `sha256` only when known.
Json to_json(const UpdateInfo& info);

} // namespace zorvi::host::update
