#pragma once
// What the inspector shows for the selected node, derived from the document
// and the selection, and the rules that turn what the user enters into the
// values committed. Plain functions: the panel only displays and forwards.

#include "ui/model/project.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zorvi::ui {

struct InspectorCondition {
    std::string id;
    std::string label;
    friend bool operator==(const InspectorCondition&, const InspectorCondition&) = default;
};

struct InspectorView {
    std::string nodeId;
    NodeKind kind = NodeKind::Basic;
    std::string label;
    std::string title; // "M1 · 中间事件"
    // How often the node is drawn with every shared sub-tree drawn out.
    int occurrences = 1;
    // Not the top event and selected below a parent.
    bool deletable = false;

    // Gate nodes.
    bool gate = false;
    GateType gateType = GateType::Other; // inhibit or an unknown type is offered no choice
    std::optional<InspectorCondition> condition;
    int voteInputs = 0; // n: the inputs other than the condition
    int voteK = 2;      // k shown: the stored k, or 2

    // Leaves.
    std::optional<double> prob;

    bool shared() const { return occurrences > 1; }
    friend bool operator==(const InspectorView&, const InspectorView&) = default;
};

// How many times the selected node is drawn with every shared sub-tree drawn
// out. The inspector asks on every change of the store (selection, analysis,
// other tabs); the tree is walked again only for another node or after an
// edit that can move something (sameLayoutInputs), not for a new label or
// probability.
class OccurrenceCounts {
public:
    int of(const Project& project, std::string_view id);

private:
    std::optional<Project> counted_;
    std::string countedId_;
    int count_ = 0;
};

// The node named by the last element of the selected path; none when nothing
// is selected or the identifier names no node.
std::optional<InspectorView> inspectorView(const Project& project,
                                           const std::optional<std::vector<std::string>>& path,
                                           OccurrenceCounts& occurrences);

// "已附条件 → 条件与门" / "… 条件或门" for an and / or gate with a condition.
std::optional<std::string> conditionNote(const InspectorView& view);

// The k committed with `type` when the user picks it from the drop-down: a
// vote gate keeps the current k (2 without one); the others carry none.
std::optional<double> kForChoice(GateType type, const Json& currentGate);

// The k committed for a proposed value: 0 or no value gives 1, then clamped
// to at most n and at least 1.
int voteKFor(std::optional<long long> proposed, int inputs);
// The integer read from the leading digits of typed text (sign allowed,
// leading blanks skipped); none when there are no digits.
std::optional<long long> leadingInteger(std::string_view text);

// What the probability field commits for its text: trimmed empty text or
// text that is not one finite decimal or exponent number gives none.
std::optional<double> probabilityFromInput(std::string_view text);
// The one-line hint under the probability field while its text is not a
// valid probability: text that reads as no number (the probability was
// cleared), or a number outside 0..1 (computing and saving will refuse it).
// None for empty text and for a valid probability.
std::optional<std::string_view> probabilityHint(std::string_view text);
// The text a stored probability starts the field with.
std::string probabilityText(double prob);

} // namespace zorvi::ui
