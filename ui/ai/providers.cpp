/*
 * Keeps the fixed table of chat services and the list that limits which fetched models are
 * offered. Lookups return views of or pointers into constant arrays, which live as long as the
 * program, so callers need not copy them.
 */
#include "ui/ai/providers.hpp"

#include <algorithm>
#include <array>

namespace zorvi::ui::ai {
namespace {

// The custom entry has an empty base URL because the user supplies it.
constexpr std::array presets{
    ProviderPreset{"deepseek", "DeepSeek", "https://api.deepseek.com/v1"},
    ProviderPreset{"qwen", "通义千问", "https://dashscope.aliyuncs.com/compatible-mode/v1"},
    ProviderPreset{"openai", "OpenAI", "https://api.openai.com/v1"},
    ProviderPreset{"custom", "自定义", "", true},
};

constexpr std::array<std::string_view, 5> qwenModels{
    "qwen3.7-max", "qwen3.7-plus", "qwen3.6-plus", "qwen3.6-flash", "qwen3.5-omni-plus",
};

} // namespace

std::span<const ProviderPreset> providerPresets() {
    return presets;
}

const ProviderPreset* findPreset(std::string_view id) {
    for (const ProviderPreset& preset : presets)
        if (preset.id == id) return &preset;
    return nullptr;
}

std::string providerDisplayName(std::string_view id) {
    const ProviderPreset* preset = findPreset(id);
    return std::string(preset ? preset->name : id);
}

// No value means no restriction, which differs from an empty list: that would drop every model.
std::optional<std::span<const std::string_view>> modelAllowList(std::string_view provider) {
    if (provider == "qwen") return std::span<const std::string_view>(qwenModels);
    return std::nullopt;
}

std::vector<std::string> narrowModels(std::string_view provider,
                                      const std::vector<std::string>& fetched) {
    const auto allowed = modelAllowList(provider);
    if (!allowed) return fetched;
    std::vector<std::string> kept;
    for (const std::string& model : fetched)
        if (std::find(allowed->begin(), allowed->end(), model) != allowed->end())
            kept.push_back(model);
    return kept;
}

} // namespace zorvi::ui::ai
