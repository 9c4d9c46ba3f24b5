#pragma once
// Release versions as the update manifest writes them, and their order.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvi::host::update {

struct Version {
    std::uint64_t major = 0;
    std::uint64_t minor = 0;
    std::uint64_t patch = 0;
    std::vector<std::string> pre;   // after "-"
    std::vector<std::string> build; // after "+"
};

// White space trimmed and every leading lower-case "v" removed, then
// MAJOR.MINOR.PATCH with optional "-pre" and "+build" parts: three numbers
// without leading zeros, dot-separated identifiers of [0-9A-Za-z-]. None when
// the text is not that.
std::optional<Version> parse_version(std::string_view text);

// Numbers first; a release is above its pre-releases; identifiers left to
// right, numeric ones numerically and below the others, those in ASCII order,
// a prefix below the longer list; the build parts last, by the same rule.
std::strong_ordering compare(const Version& a, const Version& b);

// True when both parse and `latest` is above `current`.
bool is_newer(std::string_view latest, std::string_view current);

} // namespace zorvi::host::update
