#pragma once
// The engine's input: a flat fault tree of gates and basic events, its
// validation and its dual.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zorvi::engine {

enum class GateKind : std::uint8_t { And, Or, Vote, Inhibit };

struct GateType {
    GateKind kind = GateKind::And;
    std::uint32_t k = 0; // threshold; only meaningful for Vote

    friend bool operator==(const GateType&, const GateType&) = default;
};

struct Gate {
    std::string id;
    GateType gate;
    std::vector<std::string> inputs; // gate or event identifiers, repeats allowed

    friend bool operator==(const Gate&, const Gate&) = default;
};

struct BasicEvent {
    std::string id;
    std::optional<double> prob;

    friend bool operator==(const BasicEvent&, const BasicEvent&) = default;
};

// The position of an event in `events` is its variable index in the diagram.
struct Tree {
    std::string top;
    std::vector<Gate> gates;
    std::vector<BasicEvent> events;

    friend bool operator==(const Tree&, const Tree&) = default;
};

namespace error {
struct DuplicateId {
    std::string id;
    friend bool operator==(const DuplicateId&, const DuplicateId&) = default;
};
struct TopNotGate {
    friend bool operator==(const TopNotGate&, const TopNotGate&) = default;
};
struct UnknownRef {
    std::string from;
    std::string to;
    friend bool operator==(const UnknownRef&, const UnknownRef&) = default;
};
struct EmptyGate {
    std::string id;
    friend bool operator==(const EmptyGate&, const EmptyGate&) = default;
};
struct VoteKOutOfRange {
    std::string id;
    friend bool operator==(const VoteKOutOfRange&, const VoteKOutOfRange&) = default;
};
struct InhibitArity {
    std::string id;
    friend bool operator==(const InhibitArity&, const InhibitArity&) = default;
};
struct Cycle {
    std::string at;
    friend bool operator==(const Cycle&, const Cycle&) = default;
};
struct ProbOutOfRange {
    std::string id;
    friend bool operator==(const ProbOutOfRange&, const ProbOutOfRange&) = default;
};
struct TooDeep {
    std::uint32_t limit;
    friend bool operator==(const TooDeep&, const TooDeep&) = default;
};
struct TooManyCutSets {
    std::uint64_t count;
    friend bool operator==(const TooManyCutSets&, const TooManyCutSets&) = default;
};
// The diagrams needed more memory than the analysis may take.
struct MemoryLimit {
    std::uint64_t limit_mb;
    friend bool operator==(const MemoryLimit&, const MemoryLimit&) = default;
};
// Stopped from outside before it finished.
struct Cancelled {
    friend bool operator==(const Cancelled&, const Cancelled&) = default;
};
} // namespace error

// The alternatives are declared in the order of their kinds.
using ValidationError =
    std::variant<error::DuplicateId, error::TopNotGate, error::UnknownRef, error::EmptyGate,
                 error::VoteKOutOfRange, error::InhibitArity, error::Cycle, error::ProbOutOfRange,
                 error::TooDeep, error::TooManyCutSets, error::MemoryLimit, error::Cancelled>;

// The `kind` tag of an error as written in JSON ("duplicate_id", ...).
std::string_view kind_of(const ValidationError& error);

// Longest chain of gates that validation accepts.
inline constexpr std::uint32_t max_gate_depth = 2000;

// Every problem of the tree, in rule order; empty when the tree is valid.
std::vector<ValidationError> validate(const Tree& tree);

// And and or swapped, inhibit as or, k-of-n vote as (n-k+1)-of-n. Only for valid trees.
Tree dual(const Tree& tree);

} // namespace zorvi::engine
