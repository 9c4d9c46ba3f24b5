#include "tools_fixture.hpp"
#include "ui/ai/tools/edit_outcome.hpp"

#include <gtest/gtest.h>

namespace zorvi::ui::ai::testing {
namespace {

TEST(FirstNewId, FindsTheFirstIdentifierTheOldMapLacks) {
    const NodeMap before = doc({"T or X1 X2", "X1", "X2", "X3"}).nodes;
    EXPECT_EQ(firstNewId(before, before), std::nullopt);
    EXPECT_EQ(firstNewId(before, before.erase("X1")), std::nullopt);
    // The maps part where X1 was: X2 and X3 are old, X4 is new.
    const NodeMap after =
        before.erase("X1").set(ui::testing::parseNode("X4")).set(ui::testing::parseNode("X5"));
    EXPECT_EQ(firstNewId(before, after), "X4");
}

} // namespace
} // namespace zorvi::ui::ai::testing
