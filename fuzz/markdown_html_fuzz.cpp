// The Markdown renderer's HTML step (with its TeX spans) on any text.

#include "ui/markdown/markdown_html.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)zorvi::ui::markdown::renderMarkdown(text);
    return 0;
}
