/*
 * Builds gates, events and whole trees in one short expression for the engine tests. The gate
 * helpers all go through gate, which fills in the kind and the vote threshold, and nothing is
 * validated, so tests can also make broken trees. PrintTo lets GoogleTest show an error as JSON
 * when a comparison fails.
 */
#pragma once
// Small builders for engine input trees in tests.

#include "zorvi/engine/json.hpp"
#include "zorvi/engine/model.hpp"

#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <type_traits>

namespace zorvi::engine::testing {

// Only vote_gate passes k; the other kinds keep 0, which matters when whole trees are compared.
inline Gate gate(std::string id, GateKind kind, std::initializer_list<std::string> inputs,
                 std::uint32_t k = 0) {
    return Gate{std::move(id), GateType{kind, k}, inputs};
}
inline Gate and_gate(std::string id, std::initializer_list<std::string> inputs) {
    return gate(std::move(id), GateKind::And, inputs);
}
inline Gate or_gate(std::string id, std::initializer_list<std::string> inputs) {
    return gate(std::move(id), GateKind::Or, inputs);
}
inline Gate vote_gate(std::string id, std::uint32_t k, std::initializer_list<std::string> inputs) {
    return gate(std::move(id), GateKind::Vote, inputs, k);
}
inline Gate inhibit_gate(std::string id, std::initializer_list<std::string> inputs) {
    return gate(std::move(id), GateKind::Inhibit, inputs);
}
// Without a second argument the event has no probability at all, which is different from 0.
inline BasicEvent event(std::string id, std::optional<double> prob = std::nullopt) {
    return BasicEvent{std::move(id), prob};
}

// A chain T -> G1 -> ... of `gates` gates over one event.
inline Tree chain(std::size_t gates) {
    // The top is G0. With three gates the links are G0 to G1, G1 to G2 and G2 to E.
    Tree tree{"G0", {}, {event("E", 0.5)}};
    for (std::size_t i = 0; i < gates; ++i) {
        const std::string next = i + 1 < gates ? "G" + std::to_string(i + 1) : "E";
        tree.gates.push_back(Gate{"G" + std::to_string(i), GateType{GateKind::Or, 0}, {next}});
    }
    return tree;
}

} // namespace zorvi::engine::testing

namespace zorvi::engine::error {
// Readable failure messages for errors: their JSON form.
template <typename E>
requires std::is_constructible_v<ValidationError, E>
void PrintTo(const E& e, std::ostream* os) {
    *os << to_json(ValidationError{e}).dump();
}
} // namespace zorvi::engine::error
