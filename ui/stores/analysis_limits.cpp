/*
 * Turns the stored memory setting into a byte count for an analysis, falling back to the host's
 * default.
 */
#include "ui/stores/analysis_limits.hpp"

#include "host/analysis.hpp"

#include <charconv>

namespace zorvi::ui {

std::size_t analysisMemoryLimit(const KeyValueStore& storage) {
    if (const auto text = storage.get(kMemoryLimitKey)) {
        std::size_t mib = 0;
        const char* end = text->data() + text->size();
        const auto [at, fault] = std::from_chars(text->data(), end, mib);
        constexpr std::size_t most_mib = std::size_t{1} << 40; // keeps the bytes in range
        // The whole text must parse: "512" gives 536870912 bytes, "512 MB" the default.
        if (fault == std::errc() && at == end && mib > 0 && mib < most_mib) return mib << 20;
    }
    return host::default_memory_limit();
}

} // namespace zorvi::ui
