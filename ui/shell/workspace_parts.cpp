/*
 * Fixed answers for an AssistantStatus that nobody overrides: it keeps no state, so stopAndClear
 * has nothing to drop.
 */
#include "ui/shell/workspace_parts.hpp"

namespace zorvi::ui {

bool AssistantStatus::running(const std::string&) const {
    return false;
}

bool AssistantStatus::ready() const {
    return false;
}

std::string AssistantStatus::providerName() const {
    return "DeepSeek";
}

void AssistantStatus::stopAndClear(const std::string&) {}

} // namespace zorvi::ui
