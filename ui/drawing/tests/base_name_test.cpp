#include "ui/drawing/base_name.hpp"

#include <gtest/gtest.h>

namespace zorvi::ui {
namespace {

TEST(SanitizeBaseName, Cases) {
    const std::string long150(150, 'a');
    const std::string emoji = "\xF0\x9F\x98\x80"; // U+1F600: two UTF-16 units
    const struct {
        std::string name;
        std::string expected;
    } cases[] = {
        {"  a..b/c  ", "abc"},
        {"..x.", "x."},
        {"????", "未命名"},
        {"", "未命名"},
        {long150, std::string(100, 'a')},
        {"泵站 故障树", "泵站 故障树"},
        {"a\\b:c*d\"e<f>g|h", "abcdefgh"},
        {"x\x01y\tz\x1F", "xyz"},
        {"...", "未命名"},
        {". .a", ".a"}, // dots go before the second trim, so this one stays
        {"a... b", "a b"},
        {" /  name  / ", "name"},                             // trimmed again after the slashes go
        {"\xE3\x80\x80报告\xE3\x80\x80", "报告"},             // ideographic spaces trim too
        {std::string(99, 'a') + emoji, std::string(99, 'a')}, // no half of a pair
        {std::string(98, 'a') + emoji + "b", std::string(98, 'a') + emoji},
    };
    for (const auto& c : cases) EXPECT_EQ(sanitizeBaseName(c.name), c.expected) << c.name;
    EXPECT_EQ(sanitizeBaseName("::", "diagram"), "diagram");
}

} // namespace
} // namespace zorvi::ui
