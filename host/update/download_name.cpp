/*
 * Cuts a link down to one file name that can be joined to a folder, with a fixed name when nothing
 * usable is left.
 */
#include "host/update/download_name.hpp"

namespace zorvi::host::update {

std::string safe_filename(std::string_view url) {
    // Without a match find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole
    // text.
    std::string_view name = url.substr(url.find_last_of('/') + 1);
    name = name.substr(name.find_last_of("\\:") + 1);
    constexpr std::string_view blanks = " \t\n\r\f\v";
    const std::size_t first = name.find_first_not_of(blanks);
    name = first == std::string_view::npos
               ? std::string_view()
               : name.substr(first, name.find_last_not_of(blanks) - first + 1);
    if (name.empty() || name == "." || name == "..") return std::string(kDefaultDownloadName);
    return std::string(name);
}

} // namespace zorvi::host::update
