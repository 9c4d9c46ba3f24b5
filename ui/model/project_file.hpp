#pragma once
// The .zorvi project file: the check applied when a file is opened, the text
// written on save, and the names derived from a file's path.

#include "ui/model/project_result.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zorvi::ui {

inline constexpr std::size_t kMaxNodes = 20000;

// Parses UTF-8 JSON text, then validateProject. A text that is not JSON
// fails with the parser's message.
ProjectResult parseProject(std::string_view text);

// Checks an opened file's value and returns the normalised project, or the
// first failing check's message.
ProjectResult validateProject(Json value);

// Pretty-printed with a two-space indent, keys in stored order, no final newline.
std::string projectToJson(const Project& project);

// Why the file check would refuse `project` once saved (a leaf probability it
// rejects, too many nodes), or none. Saving such a document would write a
// file that cannot be opened again, so the store refuses with this message.
std::optional<std::string> checkSavable(const Project& project);

// The last path component (split at "/" and "\") without a trailing ".zorvi"
// of any case; the component unchanged when that would leave nothing.
std::string displayNameOf(std::string_view path);

} // namespace zorvi::ui
