#include "ui/ai/model_capabilities.hpp"

#include <regex>
#include <string>

namespace zorvi::ui::ai {
namespace {

std::string normalized(std::string_view model) {
    const auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!model.empty() && blank(model.front())) model.remove_prefix(1);
    while (!model.empty() && blank(model.back())) model.remove_suffix(1);
    std::string lower(model);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

} // namespace

bool supportsImages(std::string_view model) {
    const std::string id = normalized(model);
    if (id.empty()) return false;
    for (std::string_view textOnly : {"deepseek-chat", "deepseek-reasoner", "deepseek-coder"})
        if (id.starts_with(textOnly)) return false;
    return !contains(id, "gpt-3.5");
}

bool supportsThinking(std::string_view model) {
    const std::string id = normalized(model);
    if (id.empty()) return false;
    // o1, o3-mini, gpt-o4: an "o" and one digit standing as a word of their own.
    static const std::regex openAiReasoning("(^|[^a-z])o[1-9]($|[^a-z0-9])");
    static const std::regex deepSeekReasoning("^deepseek-(reasoner|[rv][4-9])");
    static const std::regex qwen3("qwen3(\\.|-|$)");
    return std::regex_search(id, openAiReasoning) || std::regex_search(id, deepSeekReasoning) ||
           std::regex_search(id, qwen3) || contains(id, "thinking") || contains(id, "reasoner");
}

} // namespace zorvi::ui::ai
