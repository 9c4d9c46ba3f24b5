#pragma once
// The file name a downloaded installer is saved under.

#include <string>
#include <string_view>

namespace zorvi::host::update {

inline constexpr std::string_view kDefaultDownloadName = "zorvi-update";

// The link's text after the last "/", then after the last "\" or ":", trimmed;
// "zorvi-update" when that is empty, "." or "..". A query string stays part of
// the name. The result never names another folder.
std::string safe_filename(std::string_view url);

} // namespace zorvi::host::update
