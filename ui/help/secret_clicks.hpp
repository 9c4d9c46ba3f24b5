#pragma once
// The hidden switch's click count: clicks less than 1500 ms apart count on,
// a slower one starts again at 1, and the seventh counted click fires the
// switch and starts over.

#include <chrono>
#include <optional>

namespace zorvi::ui::help {

class SecretClicks {
public:
    static constexpr int clicksToFire = 7;
    static constexpr std::chrono::milliseconds maxGap{1500};

    // True when this click is the one that fires the switch.
    bool click(std::chrono::system_clock::time_point at);
    int count() const { return count_; }

private:
    int count_ = 0;
    std::optional<std::chrono::system_clock::time_point> last_;
};

} // namespace zorvi::ui::help
