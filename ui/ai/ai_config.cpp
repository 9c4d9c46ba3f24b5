/*
 * Converts the AI configuration to and from its stored JSON text. Reading falls back to the
 * default unless the text holds an object with a string provider.
 */
#include "ui/ai/ai_config.hpp"

#include "ui/ai/providers.hpp"

#include <nlohmann/json.hpp>

namespace zorvi::ui::ai {
namespace {

std::string stringMember(const nlohmann::json& object, const char* name) {
    const auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

AiConfig defaultAiConfig() {
    // front() requires at least one preset.
    const ProviderPreset& first = providerPresets().front();
    return {std::string(first.id), "", std::string(first.baseUrl)};
}

AiConfig readAiConfig(const std::optional<std::string>& stored) {
    if (!stored) return defaultAiConfig();
    // With exceptions off, bad text gives a discarded value, which is not an object and so fails
    // the next check.
    const nlohmann::json value = nlohmann::json::parse(*stored, nullptr, false);
    if (!value.is_object()) return defaultAiConfig();
    const auto provider = value.find("provider");
    if (provider == value.end() || !provider->is_string()) return defaultAiConfig();
    return {provider->get<std::string>(), stringMember(value, "model"),
            stringMember(value, "baseUrl")};
}

std::string writeAiConfig(const AiConfig& config) {
    // ordered_json keeps the members in this order, where plain json would sort them by name.
    const nlohmann::ordered_json value{
        {"provider", config.provider}, {"model", config.model}, {"baseUrl", config.baseUrl}};
    return value.dump();
}

} // namespace zorvi::ui::ai
