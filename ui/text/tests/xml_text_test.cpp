#include "ui/text/xml_text.hpp"

#include <gtest/gtest.h>

namespace zorvi::ui {
namespace {

// The two writers' spellings: the SVG export's and the workbook's.
constexpr XmlEscapes svg{.apostrophe = true, .carriageReturn = false, .replaceMalformed = true};
constexpr XmlEscapes workbook{
    .apostrophe = false, .carriageReturn = true, .replaceMalformed = false};

TEST(XmlText, EscapesByWriter) {
    const struct {
        std::string text;
        std::string svg;
        std::string workbook;
    } cases[] = {
        {"a & <b> \"c\"", "a &amp; &lt;b&gt; &quot;c&quot;", "a &amp; &lt;b&gt; &quot;c&quot;"},
        {"泵's", "泵&#x27;s", "泵's"},
        {"a\r\nb", "a\r\nb", "a&#13;\nb"},
        {"\t\x01\x1F\x7F", "\t\x7F", "\t\x7F"},
        // U+FFFE and U+FFFF are no XML characters; U+FFFD and U+10000 are.
        {"\xEF\xBF\xBE\xEF\xBF\xBF\xEF\xBF\xBD\xF0\x90\x80\x80", "\xEF\xBF\xBD\xF0\x90\x80\x80",
         "\xEF\xBF\xBD\xF0\x90\x80\x80"},
        // A stray byte, a cut sequence, an overlong slash, an encoded surrogate.
        {"a\xFF"
         "b\xE6\xB3"
         "c\xC0\xAF"
         "d\xED\xA0\x80",
         "a\xEF\xBF\xBD"
         "b\xEF\xBF\xBD\xEF\xBF\xBD"
         "c\xEF\xBF\xBD\xEF\xBF\xBD"
         "d\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD",
         "abcd"},
    };
    for (const auto& c : cases) {
        std::string outSvg = "<";
        appendXmlText(outSvg, c.text, svg);
        EXPECT_EQ(outSvg, "<" + c.svg) << c.text;
        std::string outWorkbook;
        appendXmlText(outWorkbook, c.text, workbook);
        EXPECT_EQ(outWorkbook, c.workbook) << c.text;
    }
}

TEST(XmlText, LineBreaksAsReferencesForAttributeValues) {
    // The MEF writer's spelling: an attribute keeps its tabs and line breaks.
    constexpr XmlEscapes mef{
        .apostrophe = false, .carriageReturn = true, .replaceMalformed = false, .lineBreaks = true};
    std::string out;
    appendXmlText(out, "a\tb\r\nc\x01 d\xFF", mef);
    EXPECT_EQ(out, "a&#9;b&#13;&#10;c d");
}

} // namespace
} // namespace zorvi::ui
