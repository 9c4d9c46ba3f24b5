#pragma once
// The chat services the user can pick: three presets and one entry whose base
// URL and model the user types, and the models the interface offers for each.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zorvi::ui::ai {

struct ProviderPreset {
    std::string_view id;
    std::string_view name; // shown
    std::string_view baseUrl;
    bool custom = false; // the user types the base URL and the model
};

// In menu order; the first is the default provider.
std::span<const ProviderPreset> providerPresets();
const ProviderPreset* findPreset(std::string_view id);
// The preset's name, or the id itself for a provider no preset names.
std::string providerDisplayName(std::string_view id);

// The only model identifiers offered for `provider`, when it has such a list.
std::optional<std::span<const std::string_view>> modelAllowList(std::string_view provider);
// The fetched identifiers that the provider's allow-list names, in fetched
// order; the whole list for a provider without one.
std::vector<std::string> narrowModels(std::string_view provider,
                                      const std::vector<std::string>& fetched);

} // namespace zorvi::ui::ai
