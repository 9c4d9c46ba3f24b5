/*
 * Parses one Markdown string into a cmark tree that the caller owns; the registration shared by
 * all calls happens once, even when threads race to it.
 */
#include "ui/markdown/gfm_parser.hpp"

#include <cmark-gfm-core-extensions.h>
#include <mutex>

namespace zorvi::ui::markdown {
namespace {

struct ParserDeleter {
    void operator()(cmark_parser* parser) const { cmark_parser_free(parser); }
};

} // namespace

CmarkDocument parseGfm(std::string_view markdown) {
    static std::once_flag registered;
    std::call_once(registered, cmark_gfm_core_extensions_ensure_registered);
    const std::unique_ptr<cmark_parser, ParserDeleter> parser(
        cmark_parser_new(CMARK_OPT_DEFAULT | CMARK_OPT_VALIDATE_UTF8 | CMARK_OPT_FOOTNOTES));
    // Extensions have to be attached before the text is fed, since they take part in block
    // parsing; a name cmark does not know is skipped.
    for (const char* name : {"table", "strikethrough", "tasklist", "autolink"})
        if (cmark_syntax_extension* ext = cmark_find_syntax_extension(name))
            cmark_parser_attach_syntax_extension(parser.get(), ext);
    cmark_parser_feed(parser.get(), markdown.data(), markdown.size());
    return CmarkDocument(cmark_parser_finish(parser.get()));
}

} // namespace zorvi::ui::markdown
