#pragma once
// The one thing the host remembers between runs: the version the user
// skipped, in "update.json".

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zorvi::host::update {

// {"skipped": version}, pretty-printed with two spaces, no final line break.
std::string state_text(std::string_view skipped);

// The `skipped` string of the file; none for a missing or unreadable file, bad
// JSON or a missing key.
std::optional<std::string> read_skipped(const std::filesystem::path& file);

// Creates the file's folder with its parents and writes the file whole; throws
// SystemError with the system's text.
void write_skipped(const std::filesystem::path& file, std::string_view version);

} // namespace zorvi::host::update
