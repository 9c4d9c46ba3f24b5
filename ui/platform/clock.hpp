#pragma once
// The wall clock, replaceable in tests.

#include <chrono>

namespace zorvi::ui {

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::chrono::system_clock::time_point now() const = 0;
};

class SystemClock : public Clock {
public:
    std::chrono::system_clock::time_point now() const override {
        return std::chrono::system_clock::now();
    }
};

// Always the same instant, moved on by hand.
class FixedClock : public Clock {
public:
    explicit FixedClock(std::chrono::system_clock::time_point start)
        : time(start) {}
    std::chrono::system_clock::time_point now() const override { return time; }
    std::chrono::system_clock::time_point time;
};

} // namespace zorvi::ui
