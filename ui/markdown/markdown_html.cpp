/*
 * Turns Markdown into rich-text HTML in three stages: formulas are lifted out and leave tokens
 * behind, cmark parses the remaining text into a tree, and a single walk over that tree writes the
 * tags. The formula list is complete before the walk starts, because the writer looks tokens up in
 * it to tell real ones from look-alikes and to see which failed to parse. Link targets get their
 * formula sources back before the scheme check, so the check reads the address as it was typed.
 */
#include "ui/markdown/markdown_html.hpp"

#include "ui/markdown/gfm_parser.hpp"
#include "ui/markdown/math_spans.hpp"
#include "ui/style/colors.hpp"
#include "ui/text/utf8.hpp"
#include "ui/text/xml_text.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmark-gfm-core-extensions.h>

namespace zorvi::ui::markdown {
namespace {

// Markdown's text as the text document reads it; cmark has already made it
// valid UTF-8.
std::string escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    appendXmlText(out, text, {.replaceMalformed = true});
    return out;
}

// cmark returns null for a node without a literal, which a string_view must not be built from. The
// view points into the node, so it is good only while the tree lives.
std::string_view literal(cmark_node* node) {
    const char* text = cmark_node_get_literal(node);
    return text ? std::string_view(text) : std::string_view();
}

std::string_view withoutFinalNewline(std::string_view text) {
    if (text.ends_with('\n')) text.remove_suffix(1);
    return text;
}

// Extension nodes get their type numbers at run time, so they cannot be case labels and are told
// apart by name.
std::string_view extensionType(cmark_node* node) {
    const char* name = cmark_node_get_type_string(node);
    return name ? std::string_view(name) : std::string_view();
}

// Walks the tree once, writing each node's opening on entry and its closing on exit.
class HtmlWriter {
public:
    explicit HtmlWriter(const std::vector<MarkdownFormula>& formulas)
        : formulas_(formulas) {}

    // Moves the HTML out and so belongs after write(), once.
    std::string take() { return std::move(out_); }

    // Container nodes come up twice, on entry and on exit, with their children in between; leaves
    // such as text, code and breaks come up on entry only. That is why the leaf cases in visit()
    // do not look at `entering`.
    void write(cmark_node* root) {
        cmark_iter* iter = cmark_iter_new(root);
        cmark_event_type event;
        while ((event = cmark_iter_next(iter)) != CMARK_EVENT_DONE)
            visit(cmark_iter_get_node(iter), event == CMARK_EVENT_ENTER);
        cmark_iter_free(iter);
    }

private:
    void visit(cmark_node* node, bool entering) {
        switch (cmark_node_get_type(node)) {
        case CMARK_NODE_DOCUMENT:
            return;
        case CMARK_NODE_PARAGRAPH:
            return paragraph(node, entering);
        case CMARK_NODE_HEADING: {
            const std::string level = std::to_string(cmark_node_get_heading_level(node));
            out_ += entering ? "<h" + level + ">" : "</h" + level + ">\n";
            return;
        }
        case CMARK_NODE_BLOCK_QUOTE:
            if (nest(entering))
                out_ += entering
                            ? "<table class=\"quote\" width=\"100%\" cellspacing=\"0\"><tr><td>"
                            : "</td></tr></table>\n";
            return;
        case CMARK_NODE_LIST:
            if (nest(entering)) list(node, entering);
            return;
        case CMARK_NODE_ITEM:
            if (depth_ <= maxDepth) item(node, entering);
            return;
        case CMARK_NODE_CODE_BLOCK:
            out_ += "<pre>" + escaped(literal(node)) + "</pre>\n";
            return;
        // Raw HTML goes through text(), which escapes it, so its tags appear as characters and
        // formulas inside it are still handled.
        case CMARK_NODE_HTML_BLOCK:
            out_ += "<p>";
            text(withoutFinalNewline(literal(node)));
            out_ += "</p>\n";
            return;
        case CMARK_NODE_THEMATIC_BREAK:
            out_ += "<hr/>\n";
            return;
        case CMARK_NODE_TEXT:
            return text(literal(node));
        case CMARK_NODE_HTML_INLINE:
            return text(literal(node));
        case CMARK_NODE_CODE:
            out_ += "<code>" + escaped(literal(node)) + "</code>";
            return;
        case CMARK_NODE_SOFTBREAK:
            out_ += "\n";
            return;
        case CMARK_NODE_LINEBREAK:
            out_ += "<br/>";
            return;
        case CMARK_NODE_EMPH:
            out_ += entering ? "<em>" : "</em>";
            return;
        case CMARK_NODE_STRONG:
            out_ += entering ? "<strong>" : "</strong>";
            return;
        case CMARK_NODE_LINK:
            return link(node, entering);
        case CMARK_NODE_IMAGE:
            return image(node, entering);
        case CMARK_NODE_FOOTNOTE_REFERENCE:
            // Unlike the leaves, a footnote reference also gets an exit event from cmark's
            // iterator; without the test its number would be written twice.
            if (entering) out_ += "<sup class=\"fnref\">" + escaped(literal(node)) + "</sup>";
            return;
        case CMARK_NODE_FOOTNOTE_DEFINITION:
            return footnote(node, entering);
        default:
            return extension(node, entering);
        }
    }

    // Counts quotes and lists around the node; past the limit they lose their
    // frames and indents, so hostile nesting cannot make the document's layout crawl.
    bool nest(bool entering) {
        // The depth is raised before the comparison on entry and lowered after it on exit, so both
        // events of a node get the same answer and its tags stay paired. A 13th level is compared
        // as 13 both times and hidden, and its parent is back at 12 and closes normally.
        if (entering) ++depth_;
        const bool shown = depth_ <= maxDepth;
        if (!entering) --depth_;
        return shown;
    }

    // A tight list's items hold their text without paragraph margins.
    void paragraph(cmark_node* node, bool entering) {
        cmark_node* parent = cmark_node_parent(node);
        cmark_node* list = parent ? cmark_node_parent(parent) : nullptr;
        const bool tight = list && cmark_node_get_type(parent) == CMARK_NODE_ITEM &&
                           cmark_node_get_list_tight(list);
        // Past the depth limit the items write no <li>, so their paragraphs need their own <p> or
        // neighbouring items would run together.
        if (tight && depth_ <= maxDepth) return;
        if (!entering)
            out_ += "</p>\n";
        else
            out_ += onlyDisplayFormula(node) ? "<p align=\"center\">" : "<p>";
    }

    // True when the paragraph's one child is a text that a single token fills from first byte to
    // last; a word, a blank or a second formula beside it makes it an ordinary paragraph.
    bool onlyDisplayFormula(cmark_node* paragraph) const {
        cmark_node* child = cmark_node_first_child(paragraph);
        if (!child || cmark_node_next(child) || cmark_node_get_type(child) != CMARK_NODE_TEXT)
            return false;
        const auto tokens = formulaTokens(literal(child));
        return tokens.size() == 1 && tokens.front().begin == 0 &&
               tokens.front().end == literal(child).size() &&
               formulas_[tokens.front().index].display;
    }

    // Byte offsets into the scanned text, `end` being one past the token, and the formula's place
    // in formulas_.
    struct TokenAt {
        std::size_t begin;
        std::size_t end;
        std::size_t index;
    };

    // The formula tokens of a text, ignoring look-alikes with no formula behind them.
    std::vector<TokenAt> formulaTokens(std::string_view text) const {
        std::vector<TokenAt> found;
        for (std::size_t at = 0; at < text.size();) {
            const Utf8Step start = decodeUtf8At(text, at);
            if (start.length == 0 ||
                (start.cp != inlineTokenStart && start.cp != displayTokenStart)) {
                // An undecodable byte reports length 0; stepping at least one byte keeps the loop
                // moving.
                at += std::max<std::size_t>(start.length, 1);
                continue;
            }
            std::size_t digits = at + start.length;
            std::size_t index = 0;
            // The bound on `index` ends the loop before a long run of digits can overflow it. With
            // 3 formulas, "45" stops after the 4, the 5 is then found where the end mark should
            // be, and the look-alike is rejected.
            while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits])) &&
                   index <= formulas_.size())
                index = index * 10 + static_cast<std::size_t>(text[digits++] - '0');
            const Utf8Step end = decodeUtf8At(text, digits);
            // A token needs at least one digit, the end mark and an index that exists. With 3
            // formulas, start mark, "2", end mark is accepted, while the same with "3" is left as
            // plain text.
            if (digits > at + start.length && end.length && end.cp == tokenEnd &&
                index < formulas_.size()) {
                found.push_back({at, digits + end.length, index});
                at = digits + end.length;
            } else {
                // Only the start mark is skipped, so a real token beginning right after it is
                // still found.
                at += start.length;
            }
        }
        return found;
    }

    // Text with its formula tokens: a formula that parsed keeps its token for
    // the document to typeset, one that did not shows its source in red.
    void text(std::string_view text) {
        // Everything before `copied` has been written; the text between tokens is escaped, and the
        // rest follows after the loop.
        std::size_t copied = 0;
        for (const TokenAt& token : formulaTokens(text)) {
            out_ += escaped(text.substr(copied, token.begin - copied));
            const MarkdownFormula& formula = formulas_[token.index];
            if (formula.parsed.error)
                out_ += "<span style=\"color: " + std::string(palette::mathError) + "\">" +
                        escaped(formula.tex) + "</span>";
            else
                out_ += text.substr(token.begin, token.end - token.begin);
            copied = token.end;
        }
        out_ += escaped(text.substr(copied));
    }

    // The start number is written only when it differs from 1, so a list beginning at 3 gives <ol
    // start="3">.
    void list(cmark_node* node, bool entering) {
        const bool ordered = cmark_node_get_list_type(node) == CMARK_ORDERED_LIST;
        if (!entering) {
            out_ += ordered ? "</ol>\n" : "</ul>\n";
            return;
        }
        const int start = cmark_node_get_list_start(node);
        if (!ordered)
            out_ += "<ul>\n";
        else if (start != 1)
            out_ += "<ol start=\"" + std::to_string(start) + "\">\n";
        else
            out_ += "<ol>\n";
    }

    // A task list item shows its check box as the list's marker.
    void item(cmark_node* node, bool entering) {
        if (!entering) {
            out_ += "</li>\n";
        } else if (extensionType(node) != "tasklist") {
            out_ += "<li>";
        } else {
            out_ += cmark_gfm_extensions_get_tasklist_item_checked(node)
                        ? "<li class=\"checked\">"
                        : "<li class=\"unchecked\">";
        }
    }

    // cmark gathers the notes that are referred to at the end of the document,
    // in the order of their numbers: one numbered list under a rule.
    void footnote(cmark_node* node, bool entering) {
        const auto isNote = [](cmark_node* n) {
            return n && cmark_node_get_type(n) == CMARK_NODE_FOOTNOTE_DEFINITION;
        };
        if (entering) {
            // Neighbouring definitions share one list: the first, with no note before it, opens
            // the rule and the list, and the last, with no note after it, closes them.
            if (!isNote(cmark_node_previous(node))) out_ += "<hr/>\n<ol class=\"footnotes\">\n";
            out_ += "<li>";
            return;
        }
        out_ += "</li>\n";
        if (!isNote(cmark_node_next(node))) out_ += "</ol>\n";
    }

    // A refused target is emptied: the text stays a link that leads nowhere.
    void link(cmark_node* node, bool entering) {
        if (!entering) {
            out_ += "</a>";
            return;
        }
        const char* given = cmark_node_get_url(node);
        // The sources go back in before isAllowedLink() runs, so the target that is judged is the
        // same one that is written.
        const std::string url = given ? withFormulaSources(given) : std::string();
        out_ += "<a href=\"" + (isAllowedLink(url) ? escaped(url) : std::string()) + "\">";
    }

    // A target is no place for a formula: dollars in it were part of the address.
    std::string withFormulaSources(std::string_view text) const {
        std::string out;
        std::size_t copied = 0;
        for (const TokenAt& token : formulaTokens(text)) {
            const MarkdownFormula& formula = formulas_[token.index];
            const std::string_view dollars = formula.display ? "$$" : "$";
            out.append(text.substr(copied, token.begin - copied));
            out.append(dollars).append(formula.tex).append(dollars);
            copied = token.end;
        }
        out.append(text.substr(copied));
        return out;
    }

    // Pictures are not fetched: their description stands in for them.
    void image(cmark_node*, bool) {}

    void extension(cmark_node* node, bool entering) {
        const std::string_view type = extensionType(node);
        if (type == "table") {
            out_ += entering ? "<table class=\"grid\" width=\"100%\" cellspacing=\"0\">\n"
                             : "</table>\n";
        } else if (type == "table_header" || type == "table_row") {
            // Set on the row's entry, before its cells are visited, so that they can choose
            // between <th> and <td>.
            inHeader_ = type == "table_header";
            out_ += entering ? "<tr>" : "</tr>\n";
        } else if (type == "table_cell") {
            out_ += inHeader_ ? (entering ? "<th>" : "</th>") : (entering ? "<td>" : "</td>");
        } else if (type == "strikethrough") {
            out_ += entering ? "<s>" : "</s>";
        }
    }

    static constexpr int maxDepth = 12;
    // Held by reference: the list must outlive the writer and stay unchanged during the walk.
    const std::vector<MarkdownFormula>& formulas_;
    std::string out_;
    // Quotes and lists open around the current node, hidden ones included.
    int depth_ = 0;
    bool inHeader_ = false;
};

} // namespace

bool isAllowedLink(std::string_view url) {
    // Browsers drop tabs and line breaks anywhere in a target and control
    // characters and blanks around it before they read the scheme, so
    // "java\tscript:" and " javascript:" are scripts too.
    std::string cleaned;
    for (const char c : url)
        if (c != '\t' && c != '\n' && c != '\r') cleaned += c;
    // Taking the byte as unsigned keeps UTF-8 bytes from 0x80 up from counting as negative and
    // being trimmed as blanks.
    const auto isEdge = [](unsigned char c) { return c <= 0x20; };
    const auto first = std::find_if_not(cleaned.begin(), cleaned.end(), isEdge);
    cleaned.erase(cleaned.begin(), first);
    while (!cleaned.empty() && isEdge(static_cast<unsigned char>(cleaned.back())))
        cleaned.pop_back();
    // A colon before any "/", "?" or "#" ends a scheme; without one the target is relative.
    const std::size_t colon = cleaned.find(':');
    // "a/b:c" has its slash at 1 and its colon at 3, so it is relative and allowed, as is an empty
    // target. "mailto:x" has no such character before the colon and goes on to the scheme list.
    if (colon == std::string::npos || cleaned.find_first_of("/?#") < colon) return true;
    std::string scheme = cleaned.substr(0, colon);
    // Schemes ignore case, so "HTTPS:" has to match "https".
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    constexpr std::array<std::string_view, 6> schemes = {"http", "https",  "irc",
                                                         "ircs", "mailto", "xmpp"};
    return std::find(schemes.begin(), schemes.end(), scheme) != schemes.end();
}

RenderedMarkdown renderMarkdown(std::string_view markdown) {
    MathExtraction extraction = extractMath(markdown);
    RenderedMarkdown rendered;
    rendered.formulas.reserve(extraction.formulas.size());
    for (MathSpan& span : extraction.formulas) {
        // Parsing reads span.tex and so must come before the next line moves it away. Pushing in
        // extraction order makes a formula's position the index its token carries.
        math::ParsedMath parsed = math::parseMath(span.tex);
        rendered.formulas.push_back({std::move(span.tex), span.display, std::move(parsed)});
    }
    const CmarkDocument root = parseGfm(extraction.markdown);
    HtmlWriter writer(rendered.formulas);
    writer.write(root.get());
    rendered.html = writer.take();
    return rendered;
}

// Drops the formula list, so tokens of formulas that parsed remain in the HTML as they are.
std::string markdownToHtml(std::string_view markdown) {
    return renderMarkdown(markdown).html;
}

} // namespace zorvi::ui::markdown
