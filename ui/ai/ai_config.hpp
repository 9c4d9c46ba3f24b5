#pragma once
// The AI configuration that survives restarts: provider, model and base URL,
// kept as one JSON object under "zorvi.aiConfig" in the local key-value store.

#include <optional>
#include <string>
#include <string_view>

namespace zorvi::ui::ai {

inline constexpr std::string_view aiConfigKey = "zorvi.aiConfig";

struct AiConfig {
    std::string provider;
    std::string model;
    std::string baseUrl;

    bool operator==(const AiConfig&) const = default;
};

// The first preset with no model.
AiConfig defaultAiConfig();
// The stored text read leniently: unreadable JSON or a provider that is not a
// string count as absent (the default); a model or base URL that is missing or
// not a string reads as empty. A provider no preset names is kept.
AiConfig readAiConfig(const std::optional<std::string>& stored);
// {"provider":…,"model":…,"baseUrl":…}
std::string writeAiConfig(const AiConfig& config);

} // namespace zorvi::ui::ai
