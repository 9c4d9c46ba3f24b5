/*
 * Finds a palette colour by its textual key, scanning a table built at compile time.
 */
#include "ui/drawing/palette.hpp"

#include <array>
#include <utility>

namespace zorvi::ui::palette {

std::optional<std::string_view> color(std::string_view key) {
    // The count is written out: a new entry needs a larger one, and a count set too large would
    // add empty pairs.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 17> table{{
        {"brand", brand},
        {"brandDeep", brandDeep},
        {"ink", ink},
        {"ink2", ink2},
        {"ink3", ink3},
        {"line", line},
        {"hairline", hairline},
        {"panel", panel},
        {"well", well},
        {"canvas", canvas},
        {"accent", accent},
        {"accentSoft", accentSoft},
        {"warn", warn},
        {"warnSoft", warnSoft},
        {"ok", ok},
        {"edge", edge},
        {"grid", grid},
    }};
    // Keys match exactly, case included; the export colours have no entry.
    for (const auto& [name, value] : table)
        if (name == key) return value;
    return std::nullopt;
}

} // namespace zorvi::ui::palette
