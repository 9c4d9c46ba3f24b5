#pragma once

#include "ui/model/project.hpp"

#include <string>
#include <variant>

namespace zorvi::ui {

// A project, or the message that says why there is none.
using ProjectResult = std::variant<Project, std::string>;

} // namespace zorvi::ui
