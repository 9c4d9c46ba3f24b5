/*
 * Builds the style sheet for rendered Markdown as one string, with the palette's colours spliced
 * between fixed rules. Rules for plain tags set the general look; those for footnotes, quotes and
 * grids take effect only on markup that carries the matching class names. The string is built anew
 * on each call.
 */
#include "ui/markdown/document_style.hpp"

#include "ui/style/colors.hpp"

namespace zorvi::ui::markdown {

std::string documentStyleSheet() {
    using namespace palette;
    // Made std::string because the chain below joins them to literals with +, and two bare
    // literals cannot be added.
    const std::string ink0(ink), ink2s(ink2), hair(hairline), soft(accentSoft);
    // Rich text honours a generic "monospace" only as the first family, so
    // the list names the installed mono faces of each platform before it.
    const std::string mono = "font-family: ui-monospace, Menlo, Consolas, 'DejaVu Sans Mono', "
                             "monospace; font-size: 13px;";
    // Neighbouring literals merge before any + runs, so each colour needs a + on both sides. The
    // literal after a colour starts with ";" to close that declaration, while mono ends with its
    // own and background-color can follow it directly. The p rules under ol.footnotes and
    // table.quote are more specific than the plain p rule, so they replace its 10px margins and
    // 25px lines: in a quote, the cell's 8px and 14px padding alone sets the text off from the
    // edge.
    return "p { margin-top: 10px; margin-bottom: 10px; line-height: 25px; }\n"
           "li { margin-bottom: 5px; line-height: 25px; }\n"
           "ul, ol { margin-top: 10px; margin-bottom: 10px; }\n"
           "h1 { font-size: 22px; font-weight: 700; color: " +
           ink0 +
           "; margin-top: 0px; margin-bottom: 14px; }\n"
           "h2 { font-size: 17px; font-weight: 650; color: " +
           ink0 +
           "; margin-top: 26px; margin-bottom: 10px; }\n"
           "h3 { font-size: 15px; font-weight: 650; color: " +
           ink0 +
           "; margin-top: 18px; margin-bottom: 8px; }\n"
           "strong { font-weight: 650; color: " +
           ink0 +
           "; }\n"
           "a { color: " +
           std::string(accent) +
           "; text-decoration: none; }\n"
           "sup.fnref { color: " +
           std::string(accent) +
           "; }\n"
           "ol.footnotes { font-size: 12px; color: " +
           ink2s +
           "; }\n"
           "ol.footnotes p { margin-top: 0px; margin-bottom: 0px; line-height: 20px; }\n"
           "code { " +
           mono + " background-color: " + std::string(codeFill) +
           "; }\n"
           "pre { " +
           mono + " background-color: " + std::string(codeFill) +
           "; margin-top: 10px; margin-bottom: 10px; }\n"
           "hr { background-color: " +
           hair +
           "; margin-top: 22px; margin-bottom: 22px; }\n"
           "table.quote { background-color: " +
           soft + "; margin-top: 12px; margin-bottom: 12px; font-size: 13px; color: " + ink2s +
           "; border-width: 0px; }\n"
           "table.quote td { padding: 8px 14px; border-width: 0px; }\n"
           "table.quote p { margin-top: 0px; margin-bottom: 0px; line-height: 23px; }\n"
           "table.grid { border-collapse: collapse; margin-top: 12px; margin-bottom: 12px;"
           " font-size: 13px; border-width: 1px; border-style: solid; border-color: " +
           hair +
           "; }\n"
           "table.grid th, table.grid td { padding: 6px 12px; text-align: left; border-width: 1px;"
           " border-style: solid; border-color: " +
           hair +
           "; }\n"
           "table.grid th { background-color: " +
           std::string(tableHeadFill) + "; color: " + ink0 + "; font-weight: 600; }\n";
}

} // namespace zorvi::ui::markdown
