#pragma once
// The built-in help documents, in the order of the dialog's side list.

#include <span>
#include <string_view>

namespace zorvi::ui::help {

struct HelpPage {
    std::string_view key;
    std::string_view label;
    std::string_view resource; // the Markdown text's Qt resource path
};

std::span<const HelpPage> helpPages();

bool isHelpPage(std::string_view key);

// The page a request for `key` shows: the usage guide unless `key` names a page.
const HelpPage& helpPageFor(std::string_view key);

} // namespace zorvi::ui::help
