#pragma once
// File base names that every desktop file system accepts.

#include <string>
#include <string_view>

namespace zorvi::ui {

// Trims, drops characters Windows forbids and control characters, removes
// dot runs and leading dots, and keeps at most 100 UTF-16 code units; an
// empty result gives `fallback`.
std::string sanitizeBaseName(std::string_view name, std::string_view fallback = "未命名");

} // namespace zorvi::ui
