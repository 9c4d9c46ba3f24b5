#pragma once
// New documents: the blank one and the four built-in templates.

#include "ui/model/project_result.hpp"

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace zorvi::ui {

// The name blank documents get.
inline constexpr std::string_view kUntitledName = "未命名";

struct TemplateInfo {
    std::string_view key;
    std::string_view name;
    std::string_view category;
};

// In the order the welcome page lists them.
const std::vector<TemplateInfo>& templateList();

// `nowIso` is the creation instant (isoTimestamp) for both timestamps.
Project createBlankProject(std::string_view name, std::string_view nowIso);
// Fails with "未知模板：{key}".
ProjectResult createFromTemplate(std::string_view key, std::string_view nowIso);

// UTC with milliseconds and a trailing Z: 2024-05-01T08:30:00.250Z.
std::string isoTimestamp(std::chrono::system_clock::time_point time);

} // namespace zorvi::ui
