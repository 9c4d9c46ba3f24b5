#include "ui/text/trim.hpp"

#include <gtest/gtest.h>

namespace zorvi::ui {
namespace {

TEST(TrimSpace, DropsAsciiAndUnicodeSpacesAtBothEndsOnly) {
    struct Case {
        std::string_view text;
        std::string_view trimmed;
    };
    const Case cases[] = {
        {"", ""},
        {"  \t\n", ""},
        {"\xE3\x80\x80", ""},                         // full-width space alone
        {"\xE3\x80\x80展开 M1\xC2\xA0\n", "展开 M1"}, // full-width and no-break spaces
        {"\xEF\xBB\xBFhi", "hi"},                     // byte-order mark
        {"a \xE3\x80\x80 b", "a \xE3\x80\x80 b"},     // inner spaces stay
        {" \xFF x \xFF ", "\xFF x \xFF"},             // malformed bytes are not spaces
    };
    for (const Case& c : cases) {
        EXPECT_EQ(trimSpace(c.text), c.trimmed) << c.text;
        EXPECT_EQ(isBlank(c.text), c.trimmed.empty()) << c.text;
    }
}

} // namespace
} // namespace zorvi::ui
