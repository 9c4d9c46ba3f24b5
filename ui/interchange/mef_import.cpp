/*
 * Turns MEF text into a validated project, or into a message for the user. readModel parses the
 * text into lists of gates, events and parameters, Importer builds project JSON from them, and
 * validateProject has the last word. Importer first checks names, references and gate cycles over
 * the whole model and sets aside the ids that definitions ask for; then it walks from the top gate
 * and emits a node for what it reaches. That order matters: the walk looks names up unchecked and
 * hands out ids at first reference.
 */
#include "ui/interchange/mef_import.hpp"

#include "ui/interchange/mef_names.hpp"
#include "ui/interchange/mef_reader.hpp"
#include "ui/interchange/mef_texts.hpp"
#include "ui/model/project_file.hpp"
#include "ui/model/templates.hpp"
#include "zorvi/engine/json_reading.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

namespace zorvi::ui::mef {
namespace {

// Unwinds from any depth of the import, recursion included, to importProject, which returns the
// text as its result.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(const std::string& message) {
    throw Refusal(message);
}

// A gate or a basic event, by its place in the model.
struct Definition {
    // Says which list `index` counts in: the model's gates when true, its events when false.
    bool gate = false;
    std::size_t index = 0;
    friend bool operator==(const Definition&, const Definition&) = default;
};

using Items = std::vector<std::pair<const std::string, Json>>;

// Ids are unique by construction, so members go straight to the end.
void append(Json& object, const std::string& key, Json value) {
    // The ordered object is a vector of pairs underneath. Its own insertion compares the key with
    // those already there, which grows quadratically over thousands of nodes; adding to the vector
    // directly skips that search, so a repeated key would go unnoticed here.
    static_cast<Items&>(object.get_ref<Json::object_t&>()).emplace_back(key, std::move(value));
}

const std::string* attribute(const Attributes& attributes, std::string_view name) {
    // The first match wins. The pointer leads into `attributes` and is null when the name is
    // absent.
    for (const auto& [key, value] : attributes)
        if (key == name) return &value;
    return nullptr;
}

// Good for one call of project(): the ids given out, the counters and usedByOthers_ build up and
// are not reset. The model and the options are held by reference and must outlive it.
class Importer {
public:
    Importer(const Model& model, const ImportOptions& options)
        : model_(model)
        , options_(options) {}

    Json project() {
        // Refuses an oversized model before any work on it. Definitions the top never reaches
        // count here as well.
        if (model_.gates.size() + model_.events.size() > kMaxNodes) fail("文件过大（节点过多）");
        if (model_.gates.empty()) fail(noGates());
        // Resolving needs the finished name index, the cycle check needs the inputs that resolving
        // collects, and emitTop needs the root flags that the cycle check leaves behind.
        index();
        for (std::size_t g = 0; g < model_.gates.size(); ++g) resolve(model_.gates[g].formula, g);
        checkAcyclic();
        reserveIds();

        Json nodes = Json::object();
        // Points at the local object while the walk fills it; the object is moved into `tree`
        // further down, after the last addNode.
        nodes_ = &nodes;
        std::string topId = emitTop();
        walkFromTop();

        const auto& trees = model_.faultTrees;
        // The first fault tree names the project, by its label or else its name, even if that is
        // empty. The option and then the untitled name serve only a file without a fault tree.
        std::string name =
            trees.empty() ? options_.name : trees.front().label.value_or(trees.front().name);
        if (trees.empty() && name.empty()) name = kUntitledName;
        Json meta = {
            {"name", name}, {"createdAt", options_.nowIso}, {"updatedAt", options_.nowIso}};
        Json tree = {{"topEventId", std::move(topId)}, {"nodes", std::move(nodes)}};
        return Json{{"schemaVersion", 1},
                    {"meta", std::move(meta)},
                    {"tree", std::move(tree)},
                    {"layout", Json::object()}};
    }

private:
    // Gates and events share one space of names; parameters have their own.
    void index() {
        const auto add = [this](const std::string& name, long long line, Definition definition) {
            auto [it, added] = definitions_.emplace(name, definition);
            if (!added) {
                const long long first = lineOf(it->second);
                fail(duplicate(std::max(first, line), name, std::min(first, line)));
            }
        };
        for (std::size_t g = 0; g < model_.gates.size(); ++g)
            add(model_.gates[g].name, model_.gates[g].line, {true, g});
        for (std::size_t e = 0; e < model_.events.size(); ++e)
            add(model_.events[e].name, model_.events[e].line, {false, e});
        for (std::size_t p = 0; p < model_.parameters.size(); ++p) {
            const auto& parameter = model_.parameters[p];
            auto [it, added] = parameters_.emplace(parameter.name, p);
            if (!added)
                fail(duplicate(parameter.line, parameter.name, model_.parameters[it->second].line));
        }
        // Sized to the model up front, since later steps write to these by index.
        parameterState_.assign(model_.parameters.size(), State::Unseen);
        parameterValue_.assign(model_.parameters.size(), 0);
        gateInputs_.assign(model_.gates.size(), {});
        gateIds_.assign(model_.gates.size(), {});
        eventIds_.assign(model_.events.size(), {});
        visited_.assign(model_.gates.size() + model_.events.size(), false);
    }

    long long lineOf(Definition definition) const {
        return definition.gate ? model_.gates[definition.index].line
                               : model_.events[definition.index].line;
    }

    Definition target(const Formula& reference) const {
        // Dereferenced without a check: valid only for a reference that resolve() has already
        // accepted.
        return definitions_.find(reference.name)->second;
    }

    void resolve(const Formula& formula, std::size_t gate) {
        // Walks down nested formulas but charges what it finds to the one defined gate, as a
        // nested formula has no name through which a cycle could return.
        if (formula.op != Formula::Op::Ref) {
            for (const Formula& arg : formula.args) resolve(arg, gate);
            return;
        }
        auto it = definitions_.find(formula.name);
        if (it == definitions_.end()) fail(undefinedEvent(formula.line, formula.name));
        const Definition found = it->second;
        // A reference that states its kind must lead to that kind; one that does not may lead to
        // either.
        if (formula.refKind == RefKind::Gate && !found.gate)
            fail(notAGate(formula.line, formula.name));
        if (formula.refKind == RefKind::BasicEvent && found.gate)
            fail(notABasicEvent(formula.line, formula.name));
        // Events cannot lead back to a gate, so they are left out. A gate named twice is stored
        // twice, which checkAcyclic counts the same way on both sides.
        if (found.gate) gateInputs_[gate].push_back(found.index);
    }

    // Takes gates whose inputs are all taken; what is left holds a cycle, and
    // following untaken inputs from any of it must come round to a gate twice.
    void checkAcyclic() {
        const std::size_t count = model_.gates.size();
        std::vector<std::vector<std::size_t>> users(count);
        std::vector<std::size_t> pending(count);
        for (std::size_t g = 0; g < count; ++g) {
            // The number of inputs not yet taken; a gate over events alone starts at 0 and is
            // ready at once.
            pending[g] = gateInputs_[g].size();
            for (std::size_t input : gateInputs_[g]) users[input].push_back(g);
        }
        std::vector<std::size_t> ready;
        for (std::size_t g = 0; g < count; ++g)
            if (pending[g] == 0) ready.push_back(g);
        std::size_t taken = 0;
        while (!ready.empty()) {
            const std::size_t g = ready.back();
            ready.pop_back();
            ++taken;
            for (std::size_t user : users[g])
                if (--pending[user] == 0) ready.push_back(user);
        }
        // Recorded here because `users` is at hand; emitTop takes the gates that nobody uses as
        // roots.
        for (std::size_t g = 0; g < count; ++g) usedByOthers_.push_back(!users[g].empty());
        if (taken == count) return;
        // Some gate still has a pending input, since fewer were taken than exist, so this search
        // stops within the list.
        std::size_t at = 0;
        while (pending[at] == 0) ++at;
        std::vector<bool> seen(count, false);
        // Each untaken gate has an untaken input, so the walk can always go on. For A over B, B
        // over C and C over B it visits A, B, C and stops on B again: the gate reported lies on
        // the cycle and does not merely lead into it.
        while (!seen[at]) {
            seen[at] = true;
            for (std::size_t input : gateInputs_[at])
                if (pending[input] != 0) {
                    at = input;
                    break;
                }
        }
        fail(gateCycle(model_.gates[at].line, model_.gates[at].name));
    }

    // The id a definition asks for: the one an export kept in zorvi-id, else its name.
    struct Wanted {
        std::string id;
        bool usable = false;
    };
    // A plain name has to pass fitsNodeId. A zorvi-id is held to the shorter list below instead,
    // because it carries ids that were not MEF names to begin with.
    static Wanted wantedId(const std::string& name, const Attributes& attributes) {
        const std::string* kept = attribute(attributes, "zorvi-id");
        if (!kept) return {name, fitsNodeId(name)};
        const bool forbidden = *kept == "__proto__" || *kept == "prototype" ||
                               *kept == "constructor" || kept->ends_with("__base");
        return {*kept, !kept->empty() && !forbidden};
    }

    // Every id a definition could keep is out of reach of the generated ones.
    void reserveIds() {
        // Must run before the first id is generated. Otherwise a nameless nested formula could be
        // given "M1" and a gate named M1, reached later, would lose its own id.
        for (const auto& gate : model_.gates)
            if (auto wanted = wantedId(gate.name, gate.attributes); wanted.usable)
                reserved_.insert(wanted.id);
        for (const auto& event : model_.events)
            if (auto wanted = wantedId(event.name, event.attributes); wanted.usable)
                reserved_.insert(wanted.id);
    }

    bool isFree(const std::string& id) const {
        return !reserved_.contains(id) && !used_.contains(id);
    }

    std::string take(std::string id) {
        used_.insert(id);
        return id;
    }

    // `prefix` and the smallest free number; "T" alone first for the top.
    std::string generate(const std::string& prefix) {
        // The top gets plain "T" if no definition wants it, else "T1", "T2" and so on.
        if (prefix == "T" && isFree("T")) return take("T");
        // The counter stays with the prefix between calls, so numbers already tried are not tried
        // again. It is raised before use, which makes 1 the first number.
        std::size_t& next = counters_[prefix];
        while (!isFree(prefix + std::to_string(++next))) {
        }
        return take(prefix + std::to_string(next));
    }

    // The wanted id when it fits and is still free, else a generated one.
    std::string assign(const Wanted& wanted, const std::string& prefix) {
        // Looks at used_ alone: the wanted id is itself in reserved_, so isFree would turn it
        // down. If two definitions want one id, the first to be reached gets it.
        if (wanted.usable && !used_.contains(wanted.id)) return take(wanted.id);
        return generate(prefix);
    }

    static std::string labelOf(const std::string& name, const std::optional<std::string>& label,
                               const Attributes& attributes, bool keptName) {
        // When the id could not be kept, the name goes in front of the label so that it is not
        // lost. Name G1, label Pump and an attribute system=A give "G1：Pump [system=A]"; with the
        // id kept, "Pump [system=A]".
        std::string text = !label ? name : keptName ? *label : name + "：" + *label;
        std::string extra;
        for (const auto& [key, value] : attributes) {
            // These are marks for the importer itself and would only clutter the label.
            if (key.starts_with("zorvi-")) continue;
            extra += extra.empty() ? " [" : ", ";
            extra += key + "=" + value;
        }
        return extra.empty() ? text : text + extra + "]";
    }

    void addNode(const std::string& id, Json node) {
        // Checked again although project() counted the definitions: nested formulas and a joined
        // top add nodes of their own.
        if (nodes_->size() >= kMaxNodes) fail("文件过大（节点过多）");
        append(*nodes_, id, std::move(node));
    }

    std::string emitTop() {
        if (!options_.top.empty()) {
            auto it = definitions_.find(options_.top);
            if (it == definitions_.end() || !it->second.gate) fail(unknownTop(options_.top));
            pending_.push_back(it->second);
            // Set before idOf, which compares with it to choose the "T" prefix; emitGate later
            // uses it to give the node the kind "top".
            topIndex_ = it->second.index;
            return idOf(it->second);
        }
        std::vector<std::size_t> roots;
        for (std::size_t g = 0; g < model_.gates.size(); ++g)
            if (!usedByOthers_[g]) roots.push_back(g);
        // An acyclic, non-empty set of gates has at least one that no other uses, so `roots` is
        // not empty here.
        if (roots.size() == 1) {
            topIndex_ = roots.front();
            pending_.push_back({true, roots.front()});
            return idOf({true, roots.front()});
        }
        // Several trees: one top event over all of them.
        const std::string id = generate("T");
        Json children = Json::array();
        // topIndex_ stays at kNone in this branch, so the joined trees' own top gates become
        // intermediate ones.
        for (std::size_t root : roots) children.push_back(idOf({true, root}));
        addNode(id, Json{{"kind", "top"},
                         {"id", id},
                         {"label", kJoinedTopLabel},
                         {"gate", {{"type", "or"}}},
                         {"children", std::move(children)}});
        // Pushed in reverse because pending_ is a stack: the first root is then walked first.
        for (auto it = roots.rbegin(); it != roots.rend(); ++it) pending_.push_back({true, *it});
        return id;
    }

    std::string idOf(Definition definition) {
        if (definition.gate) {
            // The id is settled at the first request, often by a parent before the node itself is
            // emitted, and later requests return the same one. An empty entry means none has been
            // given yet.
            std::string& id = gateIds_[definition.index];
            if (id.empty()) {
                const auto& gate = model_.gates[definition.index];
                const bool top = definition.index == topIndex_;
                id = assign(wantedId(gate.name, gate.attributes), top ? "T" : "M");
            }
            return id;
        }
        std::string& id = eventIds_[definition.index];
        if (id.empty()) {
            const auto& event = model_.events[definition.index];
            const std::string* kind = attribute(event.attributes, "zorvi-kind");
            // Matters only when the event cannot keep its wanted id. An unknown kind gets "X", in
            // line with emitEvent, which makes it basic.
            const std::string prefix = !kind                    ? "X"
                                       : *kind == "undeveloped" ? "D"
                                       : *kind == "conditional" ? "C"
                                                                : "X";
            id = assign(wantedId(event.name, event.attributes), prefix);
        }
        return id;
    }

    // Depth first from the top, each definition where it is first reached.
    void walkFromTop() {
        while (!pending_.empty()) {
            const Definition next = pending_.back();
            pending_.pop_back();
            // Events come after the gates in visited_: with 3 gates, event 0 has slot 3.
            const std::size_t slot = next.gate ? next.index : model_.gates.size() + next.index;
            // A shared definition is pushed once per reference and emitted at the first pop.
            // Definitions that are never pushed do not enter the project, and their probabilities
            // are not evaluated.
            if (visited_[slot]) continue;
            visited_[slot] = true;
            if (next.gate)
                emitGate(next.index);
            else
                emitEvent(next.index);
        }
    }

    void emitGate(std::size_t index) {
        const GateDefinition& gate = model_.gates[index];
        const std::string id = idOf({true, index});
        // True if the id is the wanted one, a zorvi-id included, so an exported label comes back
        // without the MEF name in front.
        const bool keptName = id == wantedId(gate.name, gate.attributes).id;
        std::vector<Definition> reached;
        emitFormula(id, index == topIndex_ ? "top" : "intermediate",
                    labelOf(gate.name, gate.label, gate.attributes, keptName), gate.formula,
                    reached);
        // Reversed for the stack, so that the inputs are emitted in the order the formula names
        // them.
        for (auto it = reached.rbegin(); it != reached.rend(); ++it) pending_.push_back(*it);
    }

    // The node for `formula` under `id`, then one node for each nested formula.
    void emitFormula(const std::string& id, const std::string& kind, const std::string& label,
                     const Formula& formula, std::vector<Definition>& reached) {
        Json type = formula.op == Formula::Op::And       ? Json{{"type", "and"}}
                    : formula.op == Formula::Op::AtLeast ? Json{{"type", "vote"}, {"k", formula.k}}
                                                         : Json{{"type", "or"}};
        // A single reference passes its input through.
        const std::vector<Formula> single =
            formula.op == Formula::Op::Ref ? std::vector<Formula>{formula} : std::vector<Formula>{};
        // A gate defined as just another gate or event becomes an OR with one child, which has the
        // same value as that child. `single` gives both cases the same loop.
        const std::vector<Formula>& args = formula.op == Formula::Op::Ref ? single : formula.args;

        Json children = Json::array();
        std::vector<std::pair<std::string, const Formula*>> nested;
        for (const Formula& arg : args) {
            if (arg.op == Formula::Op::Ref) {
                const Definition definition = target(arg);
                children.push_back(idOf(definition));
                reached.push_back(definition);
                continue;
            }
            // Numbers the nested formulas, not all inputs: for gate G1 as or(A, and(...), B,
            // and(...)) the children are A, G1_1, B, G1_2. A number that does not fit or is wanted
            // by a definition gives way to a generated "M" id.
            std::string child = id + "_" + std::to_string(nested.size() + 1);
            child = fitsNodeId(child) && isFree(child) ? take(child) : generate("M");
            children.push_back(child);
            nested.emplace_back(std::move(child), &arg);
        }
        // The parent goes in before its nested formulas, whose ids are already in `children`.
        // Defined gates and events wait in `reached` until the whole formula is done.
        addNode(id, Json{{"kind", kind},
                         {"id", id},
                         {"label", label},
                         {"gate", std::move(type)},
                         {"children", std::move(children)}});
        for (std::size_t n = 0; n < nested.size(); ++n)
            emitFormula(nested[n].first, "intermediate",
                        label + " 的子公式 " + std::to_string(n + 1), *nested[n].second, reached);
    }

    void emitEvent(std::size_t index) {
        const EventDefinition& event = model_.events[index];
        const std::string id = idOf({false, index});
        const std::string* kindAttribute = attribute(event.attributes, "zorvi-kind");
        const std::string kind =
            kindAttribute && (*kindAttribute == "undeveloped" || *kindAttribute == "conditional")
                ? *kindAttribute
                : "basic";
        const bool keptName = id == wantedId(event.name, event.attributes).id;
        Json node{{"kind", kind},
                  {"id", id},
                  {"label", labelOf(event.name, event.label, event.attributes, keptName)}};
        // No expression means no "prob" member, which is not the same as a probability of 0.
        if (event.probability) {
            const double p = evaluate(*event.probability, 0);
            // The negated test refuses NaN as well; 0 and 1 themselves are accepted.
            if (!(p >= 0 && p <= 1)) fail(probabilityOutOfRange(event.line, event.name, p));
            node["prob"] = p;
        }
        addNode(id, std::move(node));
    }

    double evaluate(const Expression& expression, std::size_t depth) {
        // Parameters pass the depth on, so a long chain of parameters that refer to one another
        // ends in a message rather than exhausting the stack.
        if (depth > engine::kMaxJsonDepth) fail(tooDeep(expression.line, engine::kMaxJsonDepth));
        switch (expression.kind) {
        case Expression::Kind::Number:
            return expression.value;
        case Expression::Kind::Parameter:
            return parameter(expression, depth);
        case Expression::Kind::Exponential: {
            const double lambda = evaluate(expression.args[0], depth + 1);
            const double t = evaluate(expression.args[1], depth + 1);
            if (lambda < 0 || t < 0) fail(exponentialNegative(expression.line));
            // This is 1 - exp(-lambda * t): 0.001 and 100 give about 0.0952. expm1 keeps the
            // digits of very small products; at 1e-20 the plain form would round to 0.
            return -std::expm1(-lambda * t);
        }
        }
        return 0;
    }

    double parameter(const Expression& reference, std::size_t depth) {
        auto it = parameters_.find(reference.name);
        if (it == parameters_.end()) fail(undefinedParameter(reference.line, reference.name));
        const std::size_t p = it->second;
        const ParameterDefinition& definition = model_.parameters[p];
        // Each parameter is evaluated at most once, however many events use it.
        if (parameterState_[p] == State::Done) return parameterValue_[p];
        // Busy means its own value is still being worked out further up the call stack. With a
        // defined by b and b by a, asking for a comes back to a and is refused there.
        if (parameterState_[p] == State::Busy)
            fail(parameterCycle(definition.line, definition.name));
        parameterState_[p] = State::Busy;
        parameterValue_[p] = evaluate(definition.value, depth + 1);
        parameterState_[p] = State::Done;
        return parameterValue_[p];
    }

    enum class State { Unseen, Busy, Done };
    // Equal to no gate index, so without a single top no gate is taken for it.
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    const Model& model_;
    const ImportOptions& options_;
    // The keys are views of names inside the model, which must not change or move during the
    // import.
    std::unordered_map<std::string_view, Definition> definitions_;
    std::unordered_map<std::string_view, std::size_t> parameters_;
    std::vector<State> parameterState_;
    std::vector<double> parameterValue_;
    std::vector<std::vector<std::size_t>> gateInputs_; // gates only, by gate index
    std::vector<bool> usedByOthers_;
    std::vector<std::string> gateIds_;
    std::vector<std::string> eventIds_;
    std::unordered_set<std::string> reserved_;
    std::unordered_set<std::string> used_;
    std::unordered_map<std::string, std::size_t> counters_;
    std::vector<Definition> pending_;
    std::vector<bool> visited_;    // gates, then events
    std::size_t topIndex_ = kNone; // none when several trees are joined
    Json* nodes_ = nullptr;
};

} // namespace

ProjectResult importProject(std::string_view text, const ImportOptions& options) {
    auto read = readModel(text);
    // A text that readModel turns down comes back as its message, passed on as it is.
    if (auto* message = std::get_if<std::string>(&read)) return std::move(*message);
    Json project;
    try {
        project = Importer(std::get<Model>(read), options).project();
    } catch (const Refusal& refusal) {
        return std::string(refusal.what());
    }
    // The import checks only what it needs for itself; the finished JSON still goes through the
    // project validation, which may refuse it.
    return validateProject(std::move(project));
}

bool isMefPath(std::string_view path) {
    constexpr std::string_view kExtension = ".xml";
    if (path.size() < kExtension.size()) return false;
    const std::string_view tail = path.substr(path.size() - kExtension.size());
    for (std::size_t i = 0; i < tail.size(); ++i)
        if ((tail[i] | 0x20) != kExtension[i]) return false;
    return true;
}

} // namespace zorvi::ui::mef
