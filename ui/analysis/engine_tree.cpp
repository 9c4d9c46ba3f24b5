#include "ui/analysis/engine_tree.hpp"

#include "zorvi/engine/json.hpp"

#include <cmath>
#include <cstdint>
#include <string>

namespace zorvi::ui {
namespace {

// The engine reads a count: a whole number however it was stored (2, 2.0 or a
// signed 2 set by an edit) is written as one; anything else is left for the
// engine to refuse.
Json voteK(const Json& gate) {
    const auto k = gate.find("k");
    if (k == gate.end() || k->is_null()) return Json(1u);
    if (!k->is_number()) return *k;
    const double value = k->get<double>();
    if (value >= 0 && value <= 4294967295.0 && value == std::floor(value))
        return Json(static_cast<std::uint32_t>(value));
    return *k;
}

Json gateTypeOf(const Node& node) {
    const GateType type = node.gateType().value_or(GateType::Other);
    if (type == GateType::Vote) return Json{{"type", "vote"}, {"k", voteK(node.gate())}};
    if (const auto name = toString(type)) return Json{{"type", std::string(*name)}};
    // A type the system does not know goes to the engine as stored, which
    // names it when it refuses the tree.
    const Json& gate = node.gate();
    const auto stored = gate.is_object() ? gate.find("type") : gate.end();
    return Json{{"type", stored != gate.end() && stored->is_string() ? *stored : Json("")}};
}

Json stringList(const std::vector<std::string>& ids) {
    Json list = Json::array();
    for (const std::string& id : ids) list.push_back(id);
    return list;
}

Json gateEntry(const std::string& id, Json type, Json inputs) {
    return Json{{"id", id}, {"gate", std::move(type)}, {"inputs", std::move(inputs)}};
}

} // namespace

Json toEngineTreeJson(const Project& project) {
    Json gates = Json::array();
    Json events = Json::array();
    for (const Node& node : project.nodes) {
        if (!node.isGate()) {
            // The stored number as it is, so that 1 stays 1 in the engine input.
            const auto prob = node.json().find("prob");
            const bool hasProb = prob != node.json().end() && prob->is_number();
            events.push_back(Json{{"id", node.id()}, {"prob", hasProb ? *prob : Json()}});
            continue;
        }
        const auto condition = conditionOf(&node);
        if (!condition || node.gateType() == GateType::And) {
            gates.push_back(gateEntry(node.id(), gateTypeOf(node), stringList(node.children())));
            continue;
        }
        const std::string base = node.id() + "__base";
        gates.push_back(gateEntry(base, gateTypeOf(node), stringList(inputsOf(&node))));
        gates.push_back(
            gateEntry(node.id(), Json{{"type", "and"}}, Json::array({base, *condition})));
    }
    return Json{
        {"top", project.topEventId}, {"gates", std::move(gates)}, {"events", std::move(events)}};
}

engine::Tree toEngineTree(const Project& project) {
    return engine::tree_from_json(toEngineTreeJson(project));
}

} // namespace zorvi::ui
