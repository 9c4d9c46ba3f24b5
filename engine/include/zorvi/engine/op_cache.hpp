#pragma once
// A lossy computed table for diagram operations, as the established BDD
// packages keep theirs: one array of slots addressed by the key's hash, each
// slot remembering the last result stored in it. A lost entry only costs its
// recomputation, so memory follows the size of the diagram, not the length of
// the computation: the table grows with the node store, up to a cap.

#include "zorvi/engine/budget.hpp"
#include "zorvi/engine/flat_map.hpp"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace zorvi::engine {

class OpCache {
public:
    explicit OpCache(Budget* budget = nullptr)
        : budget_(budget) {
        resize(min_slots);
    }
    OpCache(OpCache&& other) noexcept
        : slots_(std::exchange(other.slots_, {}))
        , budget_(other.budget_)
        , charged_(std::exchange(other.charged_, 0)) {}
    // Swaps, so that each table's bytes go back to the budget that paid them.
    OpCache& operator=(OpCache&& other) noexcept {
        std::swap(slots_, other.slots_);
        std::swap(budget_, other.budget_);
        std::swap(charged_, other.charged_);
        return *this;
    }
    ~OpCache() { refund(budget_, charged_); }

    const std::uint32_t* find(std::uint64_t key) const {
        const Slot& s = slots_[slot_of(key)];
        return s.key == key ? &s.value : nullptr;
    }

    void insert(std::uint64_t key, std::uint32_t value) { slots_[slot_of(key)] = Slot{key, value}; }

    // At least one slot per node of a store of `nodes` nodes, within the cap;
    // the entries kept move to their new slots.
    void fit(std::size_t nodes) {
        if (nodes <= slots_.size() || slots_.size() >= max_slots) return;
        std::vector<Slot> old = resize(std::min(std::bit_ceil(nodes), max_slots));
        for (const Slot& s : old)
            if (s.key != empty_key) insert(s.key, s.value);
    }

    std::size_t entries() const {
        return static_cast<std::size_t>(std::count_if(
            slots_.begin(), slots_.end(), [](const Slot& s) { return s.key != empty_key; }));
    }
    std::size_t memory_bytes() const { return slots_.capacity() * sizeof(Slot); }

private:
    static constexpr std::uint64_t empty_key = ~std::uint64_t{0};
    static constexpr std::size_t min_slots = std::size_t{1} << 12;
    static constexpr std::size_t max_slots = std::size_t{1} << 22;

#pragma pack(push, 4)
    struct Slot {
        std::uint64_t key = empty_key;
        std::uint32_t value = 0;
    };
#pragma pack(pop)

    std::size_t slot_of(std::uint64_t key) const {
        return mix64(key) & (slots_.size() - 1);
    }

    // Empty slots, `count` of them, charged to the budget; returns the old ones.
    std::vector<Slot> resize(std::size_t count) {
        const std::size_t bytes = count * sizeof(Slot);
        charge(budget_, bytes);
        std::vector<Slot> old(count);
        old.swap(slots_);
        refund(budget_, charged_);
        charged_ = bytes;
        return old;
    }

    std::vector<Slot> slots_;
    Budget* budget_ = nullptr;
    std::size_t charged_ = 0;
};

} // namespace zorvi::engine
