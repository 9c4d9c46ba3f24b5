/*
 * Keeps the fixed table of help pages and answers lookups by key, with a linear search over its
 * few entries.
 */
#include "ui/help/help_pages.hpp"

#include <algorithm>
#include <array>

namespace zorvi::ui::help {
namespace {

// Order matters: it is the side list's order, and helpPageFor falls back to the first entry.
constexpr std::array<HelpPage, 3> pages{{
    {"usage", "使用帮助", ":/help/usage.md"},
    {"privacy", "隐私政策", ":/help/privacy.md"},
    {"terms", "用户服务协议", ":/help/terms.md"},
}};

} // namespace

std::span<const HelpPage> helpPages() {
    return pages;
}

bool isHelpPage(std::string_view key) {
    return std::any_of(pages.begin(), pages.end(),
                       [key](const HelpPage& page) { return page.key == key; });
}

const HelpPage& helpPageFor(std::string_view key) {
    for (const HelpPage& page : pages)
        if (page.key == key) return page;
    return pages.front();
}

} // namespace zorvi::ui::help
