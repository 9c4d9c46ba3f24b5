/*
 * Converts gate types to and from text through one table that both directions scan; Other has no
 * row, so it yields no text and stands for whatever matches none.
 */
#include "ui/model/gate_type.hpp"

#include <array>
#include <utility>

namespace zorvi::ui {
namespace {

constexpr std::array<std::pair<GateType, std::string_view>, 4> kNames{{
    {GateType::And, "and"},
    {GateType::Or, "or"},
    {GateType::Vote, "vote"},
    {GateType::Inhibit, "inhibit"},
}};

} // namespace

std::optional<std::string_view> toString(GateType type) {
    for (const auto& [known, name] : kNames)
        if (known == type) return name;
    return std::nullopt;
}

// The comparison is exact: "AND" reads as Other.
GateType gateTypeFromString(std::string_view text) {
    for (const auto& [type, name] : kNames)
        if (name == text) return type;
    return GateType::Other;
}

} // namespace zorvi::ui
