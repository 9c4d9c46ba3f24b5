#include "hex_colour_scan.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace zorvi::ui::style {
namespace {

TEST(HexColourScan, FindsColoursAndNothingElse) {
    struct Case {
        const char* source;
        std::vector<HexColour> expected;
    };
    const Case cases[] = {
        {R"(paint("#E24A8A");)", {{1, "#E24A8A"}}},
        {R"(x = "#fff"; y = "#c2338b2e"; z = "#abcd";)",
         {{1, "#fff"}, {1, "#c2338b2e"}, {1, "#abcd"}}},
        {"a\nsheet(\"QLabel { color: #7A5A12; }\");", {{2, "#7A5A12"}}},
        {"auto s = R\"(\n#inspector { border: 1px solid #EAD9A6; }\n)\";", {{2, "#EAD9A6"}}},
        {"label(\"color:#45536A\")", {{1, "#45536A"}}},
        // Not colours: directives, ids glued to a type name, other lengths, hex numbers.
        {"#include <QColor>\n#define X 1\n#endif", {}},
        {R"(sheet("QLabel#hoverTip { } #inspectorDelete { } #add-button { }");)", {}},
        {R"(s = "#12345"; t = "#1234567"; n = 0xFFFFFF;)", {}},
        // Comments are prose, even when they quote a colour.
        {"// was #E24A8A\n/* #fff\n #000 */ int x;", {}},
        {R"(s = "// #fff is not a comment here";)", {{1, "#fff"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(hexColours(c.source), c.expected) << c.source;
}

// Widget code takes its colours from the style module: a hex colour anywhere
// else in the program's sources is one that has no name yet. The drawing
// keeps the palette (and the exported images' ink); tests write the values
// they expect on their own.
TEST(HexColourScan, ProgramSourcesWriteColoursOnlyInTheStyleModule) {
    namespace fs = std::filesystem;
    const fs::path root = ZORVI_SOURCE_DIR;
    const fs::path allowed[] = {"ui/drawing", "ui/style"};
    const auto isAllowed = [&](const fs::path& relative) {
        for (const fs::path& part : relative)
            if (part == "tests") return true;
        for (const fs::path& place : allowed) {
            const auto [end, _] =
                std::mismatch(place.begin(), place.end(), relative.begin(), relative.end());
            if (end == place.end()) return true;
        }
        return false;
    };
    int scanned = 0;
    for (const char* top : {"app", "cli", "host", "ui"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const fs::path ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp")) continue;
            const fs::path relative = fs::relative(entry.path(), root);
            if (isAllowed(relative)) continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            ++scanned;
            for (const HexColour& colour : hexColours(text.str()))
                ADD_FAILURE() << relative.string() << ":" << colour.line << ": " << colour.text;
        }
    }
    EXPECT_GT(scanned, 100) << "the source tree was not found under " << root;
}

} // namespace
} // namespace zorvi::ui::style
