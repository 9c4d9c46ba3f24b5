/*
 * Stores a list of sets of names compactly: each distinct name once, all sets as one run of name
 * indices, and the offsets where the sets start. Building from a SetList fills the three parts,
 * and to_list() turns them back into plain vectors. Comparisons go element by element, so the
 * order of sets and of names within a set counts.
 */
#include "zorvi/engine/set_family.hpp"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace zorvi::engine {

bool operator==(const SetFamily::Set& a, const SetFamily::Set& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

bool operator==(const SetFamily::Set& a, const std::vector<std::string>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

SetFamily::SetFamily()
    : names_(std::make_shared<const std::vector<std::string>>())
    , starts_{0} {}

SetFamily::SetFamily(Names names, std::vector<std::uint32_t> events,
                     std::vector<std::size_t> starts)
    : names_(std::move(names))
    , events_(std::move(events))
    , starts_(std::move(starts)) {}

// The sets {A, B}, {B, C} become names A, B, C, events 0, 1, 1, 2 and starts 0, 2, 4. An empty set
// repeats the previous offset.
SetFamily::SetFamily(const SetList& sets)
    : starts_{0} {
    auto names = std::make_shared<std::vector<std::string>>();
    // The keys view the strings in `sets`, which stay put; views into `names` could dangle when
    // that vector grows.
    std::unordered_map<std::string_view, std::uint32_t> index;
    for (const auto& set : sets) {
        for (const std::string& name : set) {
            const auto [at, added] = index.emplace(name, static_cast<std::uint32_t>(names->size()));
            if (added) names->push_back(name);
            events_.push_back(at->second);
        }
        starts_.push_back(events_.size());
    }
    names_ = std::move(names);
}

SetFamily::SetFamily(std::initializer_list<std::vector<std::string>> sets)
    : SetFamily(SetList(sets)) {}

SetList SetFamily::to_list() const {
    SetList out;
    out.reserve(size());
    for (const Set set : *this) out.push_back(set.names());
    return out;
}

bool operator==(const SetFamily& a, const SetFamily& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

bool operator==(const SetFamily& a, const SetList& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

} // namespace zorvi::engine
