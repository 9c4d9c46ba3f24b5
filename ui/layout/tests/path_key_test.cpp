/*
 * Checks that a path's hash can be built id by id and depends on their order and boundaries, and
 * that isChildPath accepts exactly one added id.
 */
#include "ui/layout/path_key.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zorvi::ui {
namespace {

using Path = std::vector<std::string>;

TEST(PathHash, AChildsHashFollowsFromItsParentsAndOrderCounts) {
    EXPECT_EQ(pathHash({"T", "M1", "X1"}), extendPathHash(pathHash({"T", "M1"}), "X1"));
    EXPECT_NE(pathHash({"T", "M1"}), pathHash({"M1", "T"}));
    // Both spell TM1 when joined, so the split between ids has to count.
    EXPECT_NE(pathHash({"T", "M1"}), pathHash({"TM", "1"}));
    EXPECT_NE(pathHash({"T"}), pathHash({"T", ""}));
}

TEST(PathHash, IsChildPath) {
    struct Case {
        Path path;
        Path parent;
        std::string id;
        bool child;
    };
    // The third path ends in the right id but lies two levels below the parent, so its length
    // rules it out.
    const Case cases[] = {
        {{"T", "M1"}, {"T"}, "M1", true},
        {{"T", "M1"}, {"T"}, "M2", false},
        {{"T", "M1", "X1"}, {"T"}, "X1", false},
        {{"U", "M1"}, {"T"}, "M1", false},
        {{"T"}, {}, "T", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isChildPath(c.path, c.parent, c.id), c.child) << c.id << " of " << c.path.size();
}

} // namespace
} // namespace zorvi::ui
