#pragma once
// Open-addressing hash map from 64-bit keys, used for the diagram's memo
// tables. One flat array of slots, linear probing, no deletion: the tables
// only ever grow for the life of one analysis.

#include <cstdint>
#include <vector>

namespace zorvi::engine {

inline std::uint64_t mix64(std::uint64_t x) {
    // splitmix64 finaliser: cheap and spreads low-entropy pair keys well.
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    x ^= x >> 31;
    return x;
}

inline std::uint64_t pair_key(std::uint32_t a, std::uint32_t b) {
    return (std::uint64_t{a} << 32) | b;
}

template <typename Value> class FlatMap {
public:
    // The one key that can never be stored.
    static constexpr std::uint64_t empty_key = ~std::uint64_t{0};

    FlatMap() { slots_.resize(initial_capacity); }

    const Value* find(std::uint64_t key) const {
        for (std::size_t i = mix64(key) & mask();; i = (i + 1) & mask()) {
            const Slot& s = slots_[i];
            if (s.key == key) return &s.value;
            if (s.key == empty_key) return nullptr;
        }
    }

    // Inserts a key that is not present yet.
    void insert(std::uint64_t key, Value value) {
        if ((size_ + 1) * 10 > slots_.size() * 7) grow();
        place(key, value);
        ++size_;
    }

    std::size_t size() const { return size_; }
    std::size_t memory_bytes() const { return slots_.capacity() * sizeof(Slot); }

private:
    // Packed to 4-byte alignment: a 32-bit value then costs 12 bytes a slot
    // instead of 16, and the largest memo tables hold hundreds of millions.
#pragma pack(push, 4)
    struct Slot {
        std::uint64_t key = empty_key;
        Value value{};
    };
#pragma pack(pop)
    static constexpr std::size_t initial_capacity = 1024;

    std::size_t mask() const {
        return slots_.size() - 1;
    }

    void place(std::uint64_t key, Value value) {
        std::size_t i = mix64(key) & mask();
        while (slots_[i].key != empty_key) i = (i + 1) & mask();
        slots_[i] = Slot{key, value};
    }

    void grow() {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        for (const Slot& s : old)
            if (s.key != empty_key) place(s.key, s.value);
    }

    std::vector<Slot> slots_;
    std::size_t size_ = 0;
};

} // namespace zorvi::engine
