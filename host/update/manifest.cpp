/*
 * Turns manifest text into a Manifest and works out what it offers one platform. parse_manifest()
 * first has size, nesting and repeated keys checked, then reads the members through small helpers
 * that throw ManifestError with the member's dotted path. evaluate() chooses version, link and
 * digest from the result, and to_json() shapes that answer for output. No state is kept between
 * calls.
 */
#include "host/update/manifest.hpp"

#include "host/update/version_order.hpp"
#include "zorvi/engine/json_reading.hpp"

#include <set>

namespace zorvi::host::update {
namespace {

// Parses and refuses an object that names one key twice.
Json parse_unique(std::string_view text) {
    // The reading rule with the manifest's tighter size bound, in its own words.
    if (engine::json_text_refusal(text, kMaxManifestBytes))
        throw ManifestError(text.size() > kMaxManifestBytes ? "larger than 1 MiB"
                                                            : "nested too deeply");
    // A stack, because a key may recur at another level: {"a":{"a":1}} passes and {"a":1,"a":2} is
    // refused. Objects inside an array each get a set of their own.
    std::vector<std::set<std::string>> open; // keys seen, per open object
    const auto check = [&open](int, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start) open.emplace_back();
        if (event == Json::parse_event_t::object_end) open.pop_back();
        if (event == Json::parse_event_t::key) {
            const std::string& key = parsed.get_ref<const std::string&>();
            // Left alone, the parser would keep just one of the two values and say nothing.
            if (!open.back().insert(key).second)
                throw ManifestError("duplicate field `" + key + "`");
        }
        // False would make the parser discard the value.
        return true;
    };
    try {
        return Json::parse(text.begin(), text.end(), check);
    } catch (const Json::exception& e) {
        // Catches only the library's own errors; the ManifestError thrown for a repeated key
        // passes through unchanged.
        throw ManifestError(e.what());
    }
}

// Treats null as absent, so "page": null means no page and "version": null a missing field. The
// pointer leads into `object` and is valid only as long as that is.
const Json* member(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

std::string text_of(const Json& value, const std::string& where) {
    if (!value.is_string())
        throw ManifestError("invalid type: " + std::string(value.type_name()) + " for `" + where +
                            "`, expected a string");
    return value.get<std::string>();
}

std::string required_text(const Json& object, const char* key, const std::string& where) {
    const Json* value = member(object, key);
    if (!value) throw ManifestError("missing field `" + where + "`");
    return text_of(*value, where);
}

std::optional<std::string> optional_text(const Json& object, const char* key,
                                         const std::string& where) {
    const Json* value = member(object, key);
    if (!value) return std::nullopt;
    return text_of(*value, where);
}

// Returns its own argument, so the check can sit inside an expression without copying the object.
const Json& object_of(const Json& value, const std::string& where) {
    if (!value.is_object())
        throw ManifestError("invalid type: " + std::string(value.type_name()) + " for `" + where +
                            "`, expected an object");
    return value;
}

// The pointer leads into the list. At most one entry can match in a parsed manifest, as repeated
// keys were refused.
template <typename Entry>
const Entry* find(const std::vector<std::pair<std::string, Entry>>& list, std::string_view key) {
    for (const auto& [name, entry] : list)
        if (name == key) return &entry;
    return nullptr;
}

} // namespace

Manifest parse_manifest(std::string_view text) {
    const Json root = parse_unique(text);
    object_of(root, "manifest");
    Manifest manifest;
    manifest.version = required_text(root, "version", "version");
    manifest.notes = optional_text(root, "notes", "notes").value_or("");
    manifest.page = optional_text(root, "page", "page");
    // One bad link fails the whole manifest, even when it belongs to another platform. A null link
    // is refused too, since these values do not pass through member(); the same goes for a null
    // platform entry.
    if (const Json* downloads = member(root, "downloads"))
        for (const auto& [key, link] : object_of(*downloads, "downloads").items())
            manifest.downloads.emplace_back(key, text_of(link, "downloads." + key));
    if (const Json* platforms = member(root, "platforms")) {
        for (const auto& [key, value] : object_of(*platforms, "platforms").items()) {
            const std::string where = "platforms." + key;
            const Json& entry = object_of(value, where);
            manifest.platforms.emplace_back(
                key, PlatformEntry{required_text(entry, "version", where + ".version"),
                                   optional_text(entry, "url", where + ".url"),
                                   optional_text(entry, "sha256", where + ".sha256")});
        }
    }
    return manifest;
}

// With version 2.0, a download link D for the platform and a platform entry of version 1.9 without
// a link, the answer is latest 1.9, url D and the entry's digest.
UpdateInfo evaluate(std::string_view current, const Manifest& manifest, std::string_view platform) {
    UpdateInfo info{std::string(current), manifest.version, false, manifest.notes, {}, {}};
    const std::string* download = find(manifest.downloads, platform);
    if (const PlatformEntry* entry = find(manifest.platforms, platform)) {
        info.latest = entry->version;
        info.url = entry->url ? entry->url : download ? std::optional(*download) : std::nullopt;
        // Decided before the page fallback below, so a link to the page never carries an
        // installer's digest.
        if (info.url) info.sha256 = entry->sha256;
    } else if (download) {
        info.url = *download;
    }
    // Can leave the link unset when the manifest names no page; to_json() then writes null.
    if (!info.url) info.url = manifest.page;
    // Compared last, because the platform's entry may have replaced the manifest's version.
    info.has_update = is_newer(info.latest, info.current);
    return info;
}

Json to_json(const UpdateInfo& info) {
    Json json = {{"current", info.current},
                 {"latest", info.latest},
                 {"has_update", info.has_update},
                 {"notes", info.notes},
                 {"url", info.url ? Json(*info.url) : Json(nullptr)}};
    if (info.sha256) json["sha256"] = *info.sha256;
    return json;
}

} // namespace zorvi::host::update
