/*
 * Answers two questions about a model by matching patterns in its name. Both functions normalise
 * the name first, and the helpers count on that, as they compare lower-case letters only. The
 * defaults differ: an unknown model is taken to accept images but not to support thinking.
 */
#include "ui/ai/model_capabilities.hpp"

#include <string>

namespace zorvi::ui::ai {
namespace {

// " GPT-4o\n" becomes "gpt-4o". Only ASCII letters are changed, whatever the locale.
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

bool lowerLetter(char c) {
    return c >= 'a' && c <= 'z';
}

// `from` raises the lowest digit accepted: with '4', a '3' fails and a '9' passes.
bool digit(char c, char from = '0') {
    return c >= from && c <= '9';
}

// o1, o3-mini, gpt-o4: an "o" and one digit 1-9 standing as a word of their own.
bool openAiReasoning(std::string_view id) {
    // In "gpt-4o" no digit follows the "o", in "turbo3" a letter stands before it, and in "o10" a
    // second digit follows, so none of them match. Writing i + 1 < size also keeps an empty id
    // from wrapping around.
    for (std::size_t i = 0; i + 1 < id.size(); ++i) {
        if (id[i] != 'o' || !digit(id[i + 1], '1')) continue;
        const bool wordStart = i == 0 || !lowerLetter(id[i - 1]);
        const bool wordEnd = i + 2 == id.size() || !(lowerLetter(id[i + 2]) || digit(id[i + 2]));
        if (wordStart && wordEnd) return true;
    }
    return false;
}

// deepseek-reasoner, deepseek-r4 … r9, deepseek-v4 … v9.
bool deepSeekReasoning(std::string_view id) {
    constexpr std::string_view prefix = "deepseek-";
    if (!id.starts_with(prefix)) return false;
    const std::string_view rest = id.substr(prefix.size());
    // Only the first digit is read, so "deepseek-v4-pro" matches and "deepseek-r1" does not.
    return rest.starts_with("reasoner") ||
           (rest.size() >= 2 && (rest[0] == 'r' || rest[0] == 'v') && digit(rest[1], '4'));
}

// qwen3 followed by ".", "-" or the end.
bool qwen3(std::string_view id) {
    constexpr std::string_view name = "qwen3";
    // The search goes on after a failed match, since a later "qwen3" in the same id may still fit.
    for (std::size_t at = id.find(name); at != std::string_view::npos; at = id.find(name, at + 1)) {
        const std::size_t next = at + name.size();
        if (next == id.size() || id[next] == '.' || id[next] == '-') return true;
    }
    return false;
}

} // namespace

bool supportsImages(std::string_view model) {
    const std::string id = normalized(model);
    if (id.empty()) return false;
    for (std::string_view textOnly : {"deepseek-chat", "deepseek-reasoner", "deepseek-coder"})
        if (id.starts_with(textOnly)) return false;
    // Found anywhere, so an id with a vendor prefix is refused too, unlike the names above, which
    // must come first.
    return !contains(id, "gpt-3.5");
}

bool supportsThinking(std::string_view model) {
    const std::string id = normalized(model);
    if (id.empty()) return false;
    return openAiReasoning(id) || deepSeekReasoning(id) || qwen3(id) || contains(id, "thinking") ||
           contains(id, "reasoner");
}

} // namespace zorvi::ui::ai
