#pragma once
// What an Open-PSA MEF file says, as far as a fault tree can say it: gates
// with their (possibly nested) formulas, basic events with their probability
// expressions, parameters, and the fault trees' names. Every piece keeps the
// line it was read from, so that a refusal can point at it.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zorvi::ui::mef {

using Attributes = std::vector<std::pair<std::string, std::string>>;

// A reference to a gate or an event; `Event` may name either.
enum class RefKind { Gate, BasicEvent, Event };

struct Formula {
    enum class Op { And, Or, AtLeast, Ref };
    Op op = Op::Ref;
    int k = 0;                        // AtLeast only
    RefKind refKind = RefKind::Event; // Ref only
    std::string name;                 // Ref only
    std::vector<Formula> args;        // And, Or, AtLeast
    long long line = 0;
};

// A probability: a number, a parameter, or 1 - e^(-lambda t) over two of these.
struct Expression {
    enum class Kind { Number, Parameter, Exponential };
    Kind kind = Kind::Number;
    double value = 0;             // Number
    std::string name;             // Parameter
    std::vector<Expression> args; // Exponential: lambda, t
    long long line = 0;
};

struct GateDefinition {
    std::string name;
    std::optional<std::string> label;
    Attributes attributes;
    Formula formula;
    long long line = 0;
};

struct EventDefinition {
    std::string name;
    std::optional<std::string> label;
    Attributes attributes;
    std::optional<Expression> probability;
    long long line = 0;
};

struct ParameterDefinition {
    std::string name;
    Expression value;
    long long line = 0;
};

struct FaultTreeName {
    std::string name;
    std::optional<std::string> label;
};

// Definitions in file order, gathered from every fault tree, component and
// model-data block.
struct Model {
    std::vector<FaultTreeName> faultTrees;
    std::vector<GateDefinition> gates;
    std::vector<EventDefinition> events;
    std::vector<ParameterDefinition> parameters;
};

} // namespace zorvi::ui::mef
