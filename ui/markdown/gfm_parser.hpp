#pragma once
// cmark-gfm set up the one way answers and help pages are read: CommonMark
// with the GitHub tables, strikethrough, task lists, autolinks and footnotes.

#include <cmark-gfm.h>
#include <memory>
#include <string_view>

namespace zorvi::ui::markdown {

struct CmarkNodeDeleter {
    void operator()(cmark_node* node) const { cmark_node_free(node); }
};
using CmarkDocument = std::unique_ptr<cmark_node, CmarkNodeDeleter>;

CmarkDocument parseGfm(std::string_view markdown);

} // namespace zorvi::ui::markdown
