#pragma once
// A project as Open-PSA MEF XML: one define-fault-tree named after the project
// with the gates and events the top event reaches. AND, OR and vote gates map
// to and, or and atleast; an inhibit gate is written as the AND it means; a
// gate with a condition as the AND of its own logic and the condition. Every
// leaf is a basic event with its probability as a float in shortest round-trip
// form. Undeveloped and condition events, and ids that are not MEF names, are
// marked with zorvi-kind and zorvi-id attributes so that importing the file
// gives them back.

#include "ui/model/project.hpp"

#include <string>
#include <variant>

namespace zorvi::ui::mef {

struct ExportRefusal {
    std::string message;
};

// The XML text, or why the project cannot be written (a gate type MEF has no
// form for, a vote without a usable k, a gate without inputs).
std::variant<std::string, ExportRefusal> exportProject(const Project& project);

} // namespace zorvi::ui::mef
