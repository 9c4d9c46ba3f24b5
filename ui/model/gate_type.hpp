#pragma once
// The type of a gate, read once from the node's stored `gate` object. A file
// may hold a type the system does not know: it stays in the node as written
// (saving loses nothing) and reads as Other, which the analysis refuses.

#include <optional>
#include <string_view>

namespace zorvi::ui {

enum class GateType { And, Or, Vote, Inhibit, Other };

// "and", "or", "vote", "inhibit"; none for Other.
std::optional<std::string_view> toString(GateType type);
// Other for any text but the four names.
GateType gateTypeFromString(std::string_view text);

} // namespace zorvi::ui
