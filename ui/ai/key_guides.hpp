#pragma once
// The step-by-step guides to getting an API key from each named service.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvi::ui::ai {

enum class GuideIcon { Globe, Key, Plus, Copy };

struct GuideLink {
    std::string label;
    std::string url; // the service's console page for API keys
};

struct GuideStep {
    GuideIcon icon;
    std::string title;
    std::string desc; // short HTML: text with <b> spans
    std::optional<GuideLink> link;
};

struct KeyGuide {
    std::string brand;
    std::vector<GuideStep> steps;
};

// The guide for a provider, or null for one without (the custom entry).
const KeyGuide* keyGuide(std::string_view provider);

} // namespace zorvi::ui::ai
