// The hidden switch's count: gaps under 1500 ms count on, the seventh fires.
#include "ui/help/secret_clicks.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace zorvi::ui::help {
namespace {

using std::chrono::milliseconds;

// Clicks at the given gaps after a first one at time 0; the clicks that fired.
std::vector<int> firedAt(const std::vector<int>& gapsMs) {
    SecretClicks clicks;
    std::chrono::system_clock::time_point t{};
    std::vector<int> fired;
    if (clicks.click(t)) fired.push_back(1);
    for (std::size_t i = 0; i < gapsMs.size(); ++i) {
        t += milliseconds(gapsMs[i]);
        if (clicks.click(t)) fired.push_back(static_cast<int>(i) + 2);
    }
    return fired;
}

TEST(SecretClicks, SevenQuickClicksFireAndStartOver) {
    struct Case {
        const char* name;
        std::vector<int> gaps;
        std::vector<int> fired;
    };
    const std::vector<Case> cases = {
        {"six clicks do nothing", {1000, 1000, 1000, 1000, 1000}, {}},
        {"the seventh fires", {1000, 1000, 1000, 1000, 1000, 1000}, {7}},
        {"fourteen fire twice", std::vector<int>(13, 1000), {7, 14}},
        {"1499 ms still counts", std::vector<int>(6, 1499), {7}},
        {"1500 ms starts again at 1", {10, 10, 10, 10, 10, 1500}, {}},
        {"six quick, a pause, then one", {10, 10, 10, 10, 10, 2000, 10}, {}},
        {"after a pause seven more fire", {10, 10, 2000, 10, 10, 10, 10, 10, 10}, {10}},
        {"a clock that went back starts again", {10, 10, 10, 10, 10, -5000}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(firedAt(c.gaps), c.fired) << c.name;
}

} // namespace
} // namespace zorvi::ui::help
