/*
 * Checks SetFamily, which stores a list of name sets as indices into one shared name table. The
 * tests cover the round trip from and to SetList, equality between families with different tables,
 * and the empty cases. Order matters throughout, both of the sets and of the names inside a set.
 */
#include "zorvi/engine/set_family.hpp"

#include <gtest/gtest.h>

namespace zorvi::engine {
namespace {

TEST(SetFamily, KeepsTheSetsAsWritten) {
    const SetList lists = {{}, {"B", "A"}, {"A"}, {"C", "A", "B"}};
    const SetFamily family(lists);
    // An assertion that ends the test, since the lines below index up to family[3].
    ASSERT_EQ(family.size(), 4u);
    EXPECT_TRUE(family[0].empty());
    EXPECT_EQ(family[1], (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(family[3][2], "B");
    EXPECT_EQ(family.to_list(), lists);
    // Each name is stored once; sets refer to it by index.
    EXPECT_EQ(family.names(), (std::vector<std::string>{"B", "A", "C"}));
    EXPECT_EQ(std::vector<std::uint32_t>(family[3].events().begin(), family[3].events().end()),
              (std::vector<std::uint32_t>{2, 1, 0}));

    SetList walked;
    for (const SetFamily::Set set : family) walked.emplace_back(set.begin(), set.end());
    EXPECT_EQ(walked, lists);
}

TEST(SetFamily, EqualityComparesNamesNotIndices) {
    // The same sets over name tables in different orders.
    const SetFamily listed{{"A", "B"}, {"C"}};
    // The last list holds the offsets where sets begin and end: entries 0 to 1 are indices 2 and
    // 1, giving A and B, and entry 2 is index 0, giving C.
    const SetFamily indexed(
        std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"C", "B", "A"}),
        {2, 1, 0}, {0, 2, 3});
    EXPECT_EQ(listed, indexed);
    EXPECT_EQ(indexed, (SetList{{"A", "B"}, {"C"}}));

    const struct {
        const char* what;
        SetList other;
    } differ[] = {
        {"one set fewer", {{"A", "B"}}},
        {"one set more", {{"A", "B"}, {"C"}, {}}},
        {"another order of sets", {{"C"}, {"A", "B"}}},
        {"another order inside a set", {{"B", "A"}, {"C"}}},
        {"a shorter set", {{"A"}, {"C"}}},
    };
    // Each list is compared both directly and as a family, so the two forms of equality must
    // agree.
    for (const auto& c : differ) {
        EXPECT_FALSE(indexed == c.other) << c.what;
        EXPECT_FALSE(indexed == SetFamily(c.other)) << c.what;
    }
}

TEST(SetFamily, EmptyFamilyAndFamilyOfTheEmptySetDiffer) {
    EXPECT_TRUE(SetFamily().empty());
    EXPECT_EQ(SetFamily(), SetList{});
    EXPECT_EQ(SetFamily(SetList{{}}).size(), 1u);
    EXPECT_FALSE(SetFamily() == SetFamily(SetList{{}}));
}

} // namespace
} // namespace zorvi::engine
