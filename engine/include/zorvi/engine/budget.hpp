#pragma once
// What one analysis may spend on its decision diagrams, shared by all the
// stores and tables it builds, and the flag that stops it from outside. The
// stores charge their arrays as they grow and give the bytes back when they
// are freed; going over the limit, or finding the flag set, throws, and the
// analysis answers with an error instead of taking the machine's memory.

#include <atomic>
#include <cstddef>
#include <memory>

namespace zorvi::engine {

struct MemoryLimitExceeded {};
struct AnalysisCancelled {};

class Budget {
public:
    // No limit, never cancelled.
    Budget() = default;
    // `limit_bytes` 0 sets no limit; `cancel` may be empty.
    Budget(std::size_t limit_bytes, std::shared_ptr<const std::atomic<bool>> cancel)
        : limit_(limit_bytes)
        , cancel_(std::move(cancel)) {}
    Budget(const Budget&) = delete;
    Budget& operator=(const Budget&) = delete;

    // Throws MemoryLimitExceeded when `bytes` more would pass the limit, and
    // AnalysisCancelled when the flag is set: growing is when a long
    // analysis is worth interrupting.
    void charge(std::size_t bytes) {
        poll();
        if (limit_ != 0 && in_use_ + bytes > limit_) throw MemoryLimitExceeded{};
        in_use_ += bytes;
        if (in_use_ > peak_) peak_ = in_use_;
    }
    void refund(std::size_t bytes) noexcept { in_use_ -= bytes; }

    // Throws AnalysisCancelled when the flag is set.
    void poll() const {
        if (cancel_ && cancel_->load(std::memory_order_relaxed)) throw AnalysisCancelled{};
    }

    std::size_t limit() const { return limit_; }
    std::size_t in_use() const { return in_use_; }
    std::size_t peak() const { return peak_; }

private:
    std::size_t limit_ = 0;
    std::shared_ptr<const std::atomic<bool>> cancel_;
    std::size_t in_use_ = 0;
    std::size_t peak_ = 0;
};

// A budget that may be absent: charging nothing is then free.
inline void charge(Budget* budget, std::size_t bytes) {
    if (budget) budget->charge(bytes);
}
inline void refund(Budget* budget, std::size_t bytes) noexcept {
    if (budget) budget->refund(bytes);
}

} // namespace zorvi::engine
