/*
 * Counts clicks by the time between them.
 */
#include "ui/help/secret_clicks.hpp"

namespace zorvi::ui::help {

bool SecretClicks::click(std::chrono::system_clock::time_point at) {
    // The system clock can be set back; a click that seems earlier restarts the count.
    const bool quick = last_ && at >= *last_ && at - *last_ < maxGap;
    last_ = at;
    count_ = quick ? count_ + 1 : 1;
    if (count_ < clicksToFire) return false;
    count_ = 0;
    return true;
}

} // namespace zorvi::ui::help
