/*
 * Checks that lower layers do not include higher ones, first on small texts with known answers and
 * then on the real source tree. The order comes from the top-level CMakeLists.txt; each program
 * file is then read and passed with that order to upwardIncludes. Offending includes are gathered
 * in one list, so a single run reports them all. Lower bounds on the layers and files seen keep an
 * empty scan from passing.
 */
#include "layer_order.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace zorvi::layers {
namespace {

// A file that cannot be opened yields an empty string, not an error; for the build file, the check
// on the number of layers catches that.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(IncludeOrder, ReadsTheLayersAndFindsIncludesThatRunUp) {
    // Covers a call inside an if block, spaces within the parentheses and a repeated folder, which
    // keeps its first place.
    const std::vector<std::string> order = folderOrder(R"(
add_subdirectory(engine)
if(NOT ZORVI_ENGINE_ONLY)
  add_subdirectory( ui/model )
  add_subdirectory(ui/layout)
  add_subdirectory(ui/canvas)
  add_subdirectory(ui/model)
endif()
)");
    EXPECT_EQ(order, (std::vector<std::string>{"engine", "ui/model", "ui/layout", "ui/canvas"}));

    struct Case {
        const char* path;
        const char* source;
        std::vector<std::string> upward;
    };
    // With this order ui/model ranks 1, ui/layout 2 and ui/canvas 3, so layout may include model
    // but not canvas.
    const Case cases[] = {
        {"ui/layout/tree.cpp", "#include \"ui/model/node.hpp\"\n#include \"zorvi/engine/bdd.hpp\"",
         {}},
        {"ui/layout/tree.hpp", "#include \"ui/canvas/scene.hpp\"", {"ui/canvas/scene.hpp"}},
        {"ui/model/a.cpp", "  #  include \"ui/layout/b.hpp\" // odd spacing", {"ui/layout/b.hpp"}},
        {"engine/src/x.cpp", "#include \"ui/model/node.hpp\"", {"ui/model/node.hpp"}},
        // Same folder, a relative include, system headers, a folder outside the layers.
        {"ui/canvas/a.cpp", "#include \"ui/canvas/b.hpp\"\n#include \"b.hpp\"\n#include <QWidget>",
         {}},
        {"ui/canvas/a.cpp", "#include \"ui/canvasx/b.hpp\"", {}},
        // Commented-out lines do not count; a mention in prose is not an include.
        {"ui/model/a.cpp", "// #include \"ui/canvas/b.hpp\"\nint x; // see ui/canvas/b.hpp", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(upwardIncludes(c.path, c.source, order), c.upward) << c.path << ": " << c.source;
}

// Program code includes only from its own layer and the layers the build adds
// before it; tests and benchmarks may use anything below them and the shared
// test support.
TEST(IncludeOrder, NoProgramSourceIncludesALayerAddedAfterItsOwn) {
    namespace fs = std::filesystem;
    const fs::path root = ZORVI_SOURCE_DIR;
    const std::vector<std::string> order = folderOrder(readFile(root / "CMakeLists.txt"));
    ASSERT_GT(order.size(), 10u) << "the top-level build file lists the layers";
    std::vector<std::string> found;
    int scanned = 0;
    for (const char* top : {"engine", "host", "ui", "cli", "app"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const fs::path ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp")) continue;
            // Layer names are relative to the source root, so the path must be too before it is
            // compared with them.
            const fs::path relative = fs::relative(entry.path(), root);
            bool support = false;
            // Tests every component of the path, so ui/shell/tests/x.hpp is skipped although
            // "tests" is not its top folder.
            for (const fs::path& part : relative) support |= part == "tests" || part == "bench";
            if (support) continue;
            ++scanned;
            for (const std::string& include :
                 upwardIncludes(relative.generic_string(), readFile(entry.path()), order))
                found.push_back(relative.generic_string() + " → " + include);
        }
    }
    // A wrong root or filter would find no offenders either; this floor tells that apart from a
    // real pass.
    EXPECT_GT(scanned, 200);
    EXPECT_EQ(found, std::vector<std::string>{});
}

} // namespace
} // namespace zorvi::layers
