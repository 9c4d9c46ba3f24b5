/*
 * Checks the breadth-first path search on small trees written as text. One test runs single
 * searches over a table of cases, and the other requires a search for several targets to agree
 * with separate ones. A target that is absent or cannot be reached must give no path.
 */
#include "tests/support/layout_fixtures.hpp"
#include "ui/layout/path_to.hpp"

#include <gtest/gtest.h>

namespace zorvi::ui {
namespace {

using testing::tree;

struct PathCase {
    std::string name;
    std::string document;
    std::string target;
    std::optional<InstancePath> expected;
};

TEST(PathTo, FindsTheShortestPathThroughTheEarliestChildren) {
    // In the second case a depth-first walk would meet X1 through M1 and M3 first; the path
    // through M2 is one node shorter.
    const PathCase cases[] = {
        {"the top event itself", "T: X1", "T", InstancePath{"T"}},
        {"shortest, not first in depth", "T: M1 M2; M1: M3; M3: X1; M2: X1", "X1",
         InstancePath{"T", "M2", "X1"}},
        {"equal length: earlier child wins", "T: M1 M2; M1: X1; M2: X1", "X1",
         InstancePath{"T", "M1", "X1"}},
        // M3 is queued before M4, so its path comes out first.
        {"equal length, decided deeper", "T: M1 M2; M1: M3; M2: M4; M4: X1; M3: X1", "X1",
         InstancePath{"T", "M1", "M3", "X1"}},
        {"through a shared gate expanded once", "T: M1 M2; M1: M3; M2: M3; M3: M4; M4: X1", "X1",
         InstancePath{"T", "M1", "M3", "M4", "X1"}},
        {"a condition is a child", "T: M1; M1: X1 C1*", "C1", InstancePath{"T", "M1", "C1"}},
        {"unreachable", "T: M1; M1: X1; M9: X2", "M9", std::nullopt},
        {"no such node", "T: M1; M1: X1", "M7", std::nullopt},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Project project = tree(c.document);
        EXPECT_EQ(pathTo(project.nodes, "T", c.target), c.expected);
    }
}

TEST(PathTo, SeveralTargetsGetTheSameAnswersAsOneByOne) {
    const Project project = tree("T: M1 M2 X4; M1: M3 X1; M2: M3 X2; M3: X3 X4; M9: X1");
    // M3 is asked for twice, so one visit must fill both slots; M9 is a gate that T does not lead
    // to.
    const std::vector<std::string_view> targets{"X4", "M3", "M9", "T", "X3", "M3"};
    const auto together = pathsTo(project.nodes, "T", targets);
    ASSERT_EQ(together.size(), targets.size());
    for (std::size_t i = 0; i < targets.size(); ++i)
        EXPECT_EQ(together[i], pathTo(project.nodes, "T", targets[i])) << targets[i];
    // X4 is also an input of M3, but directly under T its path is shorter.
    EXPECT_EQ(together[0], (InstancePath{"T", "X4"}));
    EXPECT_EQ(together[4], (InstancePath{"T", "M1", "M3", "X3"}));
    EXPECT_EQ(together[2], std::nullopt);
}

} // namespace
} // namespace zorvi::ui
