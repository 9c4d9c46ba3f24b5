/*
 * Checks the expansion of style sheet placeholders against literal results, and the stop on an
 * unknown name. The expected colours are written out, so changing one of these palette values
 * means changing it here as well.
 */
#include "ui/style/style_sheet.hpp"

#include <gtest/gtest.h>

namespace zorvi::ui::style {
namespace {

TEST(StyleSheet, NamesStandForTheirValues) {
    struct Case {
        const char* sheet;
        const char* expected;
    };
    const Case cases[] = {
        {"QLabel { color: {ink2}; }", "QLabel { color: #45536A; }"},
        {"a { border: 1px solid {dangerLine}; color: {danger}; }",
         "a { border: 1px solid #E4B8B8; color: #B0403A; }"},
        {"QLabel { font-family: {numeralFonts}; }",
         "QLabel { font-family: 'DIN Alternate', Bahnschrift, sans-serif; }"},
        {"{accent}{accentSoft}", "#C2338B#FBEDF5"},
        // A rule's own braces, a %1 for arg() and an empty pair stay as written.
        {"#x { font-size: %1px; } {}", "#x { font-size: %1px; } {}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(styleSheet(QString::fromUtf8(c.sheet)), QString::fromUtf8(c.expected)) << c.sheet;
}

// qFatal ends the process, so the call runs in a child process whose error output must contain the
// misspelt name.
TEST(StyleSheetDeathTest, AnUnknownNameStops) {
    EXPECT_DEATH(styleSheet(QStringLiteral("QLabel { color: {inkk}; }")), "inkk");
}

} // namespace
} // namespace zorvi::ui::style
