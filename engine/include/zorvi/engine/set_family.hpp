#pragma once
// A family of event sets as the engine lists them (minimal cut or path sets):
// every set's event indices one after another in one array, where each set
// starts in a second, and the event names once for the whole family. 100,000
// sets of a dozen events take a few megabytes here, where lists of strings
// took hundreds of thousands of small allocations.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace zorvi::engine {

using SetList = std::vector<std::vector<std::string>>;

namespace detail {
// Iterator over positions 0…n of anything with operator[].
template <typename Container, typename Value> class PositionIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::remove_cvref_t<Value>;
    using difference_type = std::ptrdiff_t;
    using reference = Value;
    using pointer = void;

    PositionIterator() = default;
    PositionIterator(const Container* items, std::size_t at)
        : items_(items)
        , at_(at) {}

    Value operator*() const { return (*items_)[at_]; }
    PositionIterator& operator++() {
        ++at_;
        return *this;
    }
    PositionIterator operator++(int) {
        PositionIterator was = *this;
        ++at_;
        return was;
    }
    friend bool operator==(const PositionIterator& a, const PositionIterator& b) {
        return a.at_ == b.at_;
    }

private:
    const Container* items_ = nullptr;
    std::size_t at_ = 0;
};
} // namespace detail

class SetFamily {
public:
    using Names = std::shared_ptr<const std::vector<std::string>>;

    // One set of the family, valid while the family lives.
    class Set {
    public:
        Set(const std::vector<std::string>* names, std::span<const std::uint32_t> events)
            : names_(names)
            , events_(events) {}

        std::size_t size() const { return events_.size(); }
        bool empty() const { return events_.empty(); }
        const std::string& operator[](std::size_t i) const { return (*names_)[events_[i]]; }
        // Indices into the family's names, in the set's order (for the
        // engine's sets, byte-wise order of the names).
        std::span<const std::uint32_t> events() const { return events_; }

        using iterator = detail::PositionIterator<Set, const std::string&>;
        iterator begin() const { return {this, 0}; }
        iterator end() const { return {this, size()}; }

        std::vector<std::string> names() const { return {begin(), end()}; }

        friend bool operator==(const Set& a, const Set& b);
        friend bool operator==(const Set& a, const std::vector<std::string>& b);

    private:
        const std::vector<std::string>* names_;
        std::span<const std::uint32_t> events_;
    };

    SetFamily();
    // `starts` has one entry per set plus the end of the last one.
    SetFamily(Names names, std::vector<std::uint32_t> events, std::vector<std::size_t> starts);
    // The sets as written, for tests and fixtures.
    SetFamily(const SetList& sets);
    SetFamily(std::initializer_list<std::vector<std::string>> sets);

    std::size_t size() const { return starts_.size() - 1; }
    bool empty() const { return size() == 0; }
    Set operator[](std::size_t i) const {
        return {names_.get(), std::span(events_).subspan(starts_[i], starts_[i + 1] - starts_[i])};
    }
    const std::vector<std::string>& names() const { return *names_; }

    using iterator = detail::PositionIterator<SetFamily, Set>;
    iterator begin() const { return {this, 0}; }
    iterator end() const { return {this, size()}; }

    SetList to_list() const;

    // Equal when they list the same sets of the same names in the same order.
    friend bool operator==(const SetFamily& a, const SetFamily& b);
    friend bool operator==(const SetFamily& a, const SetList& b);

private:
    Names names_;
    std::vector<std::uint32_t> events_;
    std::vector<std::size_t> starts_;
};

} // namespace zorvi::engine
