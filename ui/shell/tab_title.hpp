#pragma once
// The title a tab shows for a document.

#include "ui/model/node.hpp"

#include <optional>
#include <string>

namespace zorvi::ui {

// With a file: its last path segment ("/" or "\" separated) without the final
// extension, or the project's name when that leaves nothing. Without a file:
// the project's name, or "未命名" when it is empty.
std::string tabTitle(const std::optional<std::string>& filePath, const Json& meta);

} // namespace zorvi::ui
