#pragma once
// How much memory the desktop lets one analysis take: the setting
// "zorvi.analysis.memoryLimitMb" (whole MiB) in the local store, or, when it is
// absent or not a positive whole number, the host's fair share of the machine.

#include "ui/platform/key_value_store.hpp"

#include <cstddef>

namespace zorvi::ui {

inline constexpr const char* kMemoryLimitKey = "zorvi.analysis.memoryLimitMb";

std::size_t analysisMemoryLimit(const KeyValueStore& storage);

} // namespace zorvi::ui
