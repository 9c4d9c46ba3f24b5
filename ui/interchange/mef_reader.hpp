#pragma once
// Reads the text of an Open-PSA MEF file into a Model. The text is outside
// input: it is held to the same size and nesting bounds as the project's JSON
// readers, and a DOCTYPE is refused outright, so that no entity is ever
// declared, expanded or fetched. Elements a fault tree here cannot express are
// refused with their name and line rather than approximated.

#include "ui/interchange/mef_model.hpp"

#include <string>
#include <string_view>
#include <variant>

namespace zorvi::ui::mef {

// The model, or the first refusal's message.
std::variant<Model, std::string> readModel(std::string_view text);

} // namespace zorvi::ui::mef
