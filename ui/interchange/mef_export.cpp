/*
 * Turns a project into MEF XML text, or into a message saying why it has no MEF form.
 * exportProject builds a Writer, which collects the nodes under the top event, gives them MEF
 * names and then appends the document to one string, gates before leaves. Definitions and
 * references take their names from the same map, so the two agree. A part with no MEF form throws
 * Refusal from wherever it is met; exportProject turns that into an ExportRefusal, so half-written
 * text never gets out.
 */
#include "ui/interchange/mef_export.hpp"

#include "ui/interchange/mef_names.hpp"
#include "ui/interchange/mef_texts.hpp"
#include "ui/model/json_text.hpp"
#include "ui/text/xml_text.hpp"

#include <cmath>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

namespace zorvi::ui::mef {
namespace {

// Carries a message out of nested writing calls to exportProject, which catches this type alone;
// other exceptions pass on to its caller.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Text for element content or a double-quoted attribute. Tabs and line breaks
// go as character references so that no reader normalises them away; what
// XML 1.0 has no form for is left out.
void appendEscaped(std::string& out, std::string_view text) {
    // Apostrophes can stay as they are because the attribute values here are written in double
    // quotes.
    appendXmlText(out, text,
                  XmlEscapes{.apostrophe = false,
                             .carriageReturn = true,
                             .replaceMalformed = false,
                             .lineBreaks = true});
}

// Ids that are MEF names keep them; the others get the nearest free name.
std::unordered_map<std::string, std::string> mefNames(const std::vector<const Node*>& nodes) {
    // Keyed by node id. Two passes are needed: an id that is already a name must be recorded
    // before a changed id can land on it, whichever comes first in `nodes`.
    std::unordered_map<std::string, std::string> names;
    std::unordered_set<std::string> taken;
    for (const Node* node : nodes)
        if (isMefIdentifier(node->id())) {
            names.emplace(node->id(), node->id());
            taken.insert(node->id());
        }
    for (const Node* node : nodes) {
        if (names.contains(node->id())) continue;
        const std::string base = toMefIdentifier(node->id());
        std::string name = base;
        // Numbering starts at 2: with "G1" taken, a second node whose base is "G1" becomes "G1_2",
        // and a third "G1_3".
        for (int n = 2; taken.contains(name); ++n) name = base + "_" + std::to_string(n);
        taken.insert(name);
        names.emplace(node->id(), std::move(name));
    }
    return names;
}

// Node-map order, only what the top event reaches.
std::vector<const Node*> reachableNodes(const Project& project) {
    std::unordered_set<std::string_view> reached;
    std::vector<std::string_view> stack;
    // Ids go on the stack only after a check that the project holds them, so the find() below can
    // be dereferenced.
    if (project.nodes.contains(project.topEventId)) stack.push_back(project.topEventId);
    while (!stack.empty()) {
        const std::string_view id = stack.back();
        stack.pop_back();
        // A node shared by several gates is pushed once per use but expanded once, which also ends
        // the walk if the nodes form a cycle.
        if (!reached.insert(id).second) continue;
        for (const std::string& child : project.nodes.find(id)->children())
            if (project.nodes.contains(child)) stack.push_back(child);
    }
    // The stack order above is of no use for output; a second pass over the node map gives the
    // file the project's own order.
    std::vector<const Node*> nodes;
    for (const Node& node : project.nodes)
        if (reached.contains(node.id())) nodes.push_back(&node);
    return nodes;
}

class Writer {
public:
    // nodes_ has to stay declared before names_: members are initialised in declaration order, and
    // the names are made from the collected nodes.
    explicit Writer(const Project& project)
        : project_(project)
        , nodes_(reachableNodes(project))
        , names_(mefNames(nodes_)) {}

    // Moves the text out at the end, so a Writer serves for one call.
    std::string write() {
        out_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<opsa-mef>\n";
        const auto name = project_.meta.find("name");
        const std::string projectName =
            name != project_.meta.end() && name->is_string() ? name->get<std::string>() : "";
        // The attribute takes an identifier made from the project name; the label below keeps the
        // name as typed, and the importer prefers that label. A missing or non-string name counts
        // as empty.
        out_ += "  <define-fault-tree name=\"";
        appendEscaped(out_, toMefIdentifier(projectName));
        out_ += "\">\n";
        element(2, "label", projectName);
        for (const Node* node : nodes_)
            if (node->isGate()) gate(*node);
        for (const Node* node : nodes_)
            if (!node->isGate()) event(*node);
        out_ += "  </define-fault-tree>\n</opsa-mef>\n";
        return std::move(out_);
    }

private:
    void indent(int depth) { out_.append(static_cast<std::size_t>(depth) * 2, ' '); }

    // For text-only elements. The tag is written raw, the text escaped, and no white space is put
    // around the text, since it would become part of the value.
    void element(int depth, std::string_view tag, std::string_view text) {
        indent(depth);
        out_ += '<';
        out_ += tag;
        out_ += '>';
        appendEscaped(out_, text);
        out_ += "</";
        out_ += tag;
        out_ += ">\n";
    }

    void open(int depth, std::string_view tag, std::string_view name) {
        indent(depth);
        out_ += '<';
        out_ += tag;
        out_ += " name=\"";
        appendEscaped(out_, name);
        out_ += "\">\n";
    }

    void close(int depth, std::string_view tag) {
        indent(depth);
        out_ += "</";
        out_ += tag;
        out_ += ">\n";
    }

    // The text is not escaped, so it must not contain "--", which XML forbids inside a comment.
    void comment(int depth, std::string_view text) {
        indent(depth);
        out_ += "<!-- ";
        out_ += text;
        out_ += " -->\n";
    }

    // Label, then the attributes that bring back what MEF has no word for.
    void description(const Node& node, std::string_view kind) {
        element(3, "label", node.label());
        const std::string& name = names_.at(node.id());
        // With an unchanged id and no special kind there is nothing to restore, and the attributes
        // element is left out rather than written empty.
        if (name == node.id() && kind.empty()) return;
        indent(3);
        out_ += "<attributes>\n";
        if (!kind.empty()) attribute("zorvi-kind", kind);
        // The importer's wantedId reads this back in preference to the changed name.
        if (name != node.id()) attribute("zorvi-id", node.id());
        indent(3);
        out_ += "</attributes>\n";
    }

    // The name goes out raw and must be plain attribute text; the value may hold any characters,
    // as a node id can.
    void attribute(std::string_view name, std::string_view value) {
        indent(4);
        out_ += "<attribute name=\"";
        out_ += name;
        out_ += "\" value=\"";
        appendEscaped(out_, value);
        out_ += "\"/>\n";
    }

    // Names the kind of the target in the element, because the importer refuses a gate reference
    // that leads to an event and the reverse.
    void reference(int depth, const std::string& id) {
        const Node* node = project_.nodes.find(id);
        indent(depth);
        out_ += node && node->isGate() ? "<gate name=\"" : "<basic-event name=\"";
        appendEscaped(out_, names_.at(id));
        out_ += "\"/>\n";
    }

    // The opening tag of the node's own logic: and, or or atleast.
    std::string opening(const Node& node) {
        // A gate without a readable type is treated as Other and ends in the refusal below, whose
        // message carries the stored type text if there is one.
        const GateType type = node.gateType().value_or(GateType::Other);
        if (type == GateType::And || type == GateType::Inhibit) return "and";
        if (type == GateType::Or) return "or";
        if (type == GateType::Vote) return "atleast min=\"" + std::to_string(voteK(node)) + "\"";
        const Json& gate = node.gate();
        const auto stored = gate.is_object() ? gate.find("type") : gate.end();
        throw Refusal(gateTypeNotExportable(node.id(), stored != gate.end() && stored->is_string()
                                                           ? stored->get<std::string>()
                                                           : std::string()));
    }

    // As the analysis reads it: a missing k votes 1.
    static long long voteK(const Node& node) {
        const Json& gate = node.gate();
        const auto k = gate.find("k");
        if (k == gate.end() || k->is_null()) return 1;
        const double value = k->is_number() ? k->get<double>() : 0;
        // Written as a negated test so that NaN is refused too. A stored k of 2 or 2.0 gives 2; 0,
        // 2.5 and a k that is not a number, read as 0, are refused. The upper bound is the largest
        // 32-bit unsigned value.
        if (!(value >= 1 && value <= 4294967295.0 && value == std::floor(value)))
            throw Refusal(voteKNotExportable(node.id()));
        return static_cast<long long>(value);
    }

    void formula(int depth, const std::string& tag, const std::vector<std::string>& inputs) {
        indent(depth);
        out_ += '<' + tag + ">\n";
        for (const std::string& input : inputs) reference(depth + 1, input);
        // The tag may carry an attribute: `atleast min="2"` is cut at the space and closes as
        // `atleast`.
        close(depth, tag.substr(0, tag.find(' ')));
    }

    void gate(const Node& node) {
        open(2, "define-gate", names_.at(node.id()));
        description(node, "");
        // Worked out before the check for inputs, so a gate that has both an unsupported type and
        // no inputs is refused for its type.
        const std::string tag = opening(node);
        const auto condition = conditionOf(&node);
        const bool inhibit = node.gateType() == GateType::Inhibit;
        if (node.children().empty()) throw Refusal(emptyGateNotExportable(node.id()));
        // An inhibit gate is the AND of its input and its condition whether or
        // not the condition is marked as one.
        if (!condition || node.gateType() == GateType::And || inhibit) {
            // The XML comment is the sole trace of the inhibit type; importing the file gives an
            // AND gate.
            if (inhibit) comment(3, "inhibit gate: the AND of its input and its condition");
            formula(3, tag, node.children());
        } else {
            // An OR gate over A and B with condition C becomes and(or(A, B), C). Without the outer
            // AND, C would be one more alternative of the OR, or one more vote. A gate left with
            // no inputs beside its condition is refused as empty.
            const std::vector<std::string> inputs = inputsOf(&node);
            if (inputs.empty()) throw Refusal(emptyGateNotExportable(node.id()));
            comment(3, "gate with a condition: the AND of its own logic and the condition");
            indent(3);
            out_ += "<and>\n";
            formula(4, tag, inputs);
            reference(4, *condition);
            close(3, "and");
        }
        close(2, "define-gate");
    }

    void event(const Node& node) {
        open(2, "define-basic-event", names_.at(node.id()));
        description(node, node.kind() == NodeKind::Undeveloped   ? "undeveloped"
                          : node.kind() == NodeKind::Conditional ? "conditional"
                                                                 : "");
        // An event without a probability is written without a float, which keeps "not given" apart
        // from 0.
        if (const auto p = node.prob()) {
            indent(3);
            out_ += "<float value=\"";
            appendJsonNumber(out_, *p);
            out_ += "\"/>\n";
        }
        close(2, "define-basic-event");
    }

    const Project& project_;
    std::vector<const Node*> nodes_;
    std::unordered_map<std::string, std::string> names_;
    std::string out_;
};

} // namespace

std::variant<std::string, ExportRefusal> exportProject(const Project& project) {
    try {
        // The Writer holds the project by reference and lives only for this statement.
        return Writer(project).write();
    } catch (const Refusal& refusal) {
        return ExportRefusal{refusal.what()};
    }
}

} // namespace zorvi::ui::mef
