/*
 * Turns the selected node into the plain values the panel shows, and the user's input back into
 * numbers. inspectorView gathers everything in one pass, with the number of places taken from a
 * cache, since it runs at every store change. The other functions are free of state: some choose
 * or bound a vote gate's k, others read, judge and write a probability. Reading is strict about
 * the shape of a number but not about its range, which only the hint judges.
 */
#include "ui/inspector/inspector_view.hpp"

#include "ui/inspector/inspector_texts.hpp"
#include "ui/layout/layout_inputs.hpp"
#include "ui/layout/occurrence_counts.hpp"
#include "ui/model/json_text.hpp"
#include "ui/model/labels.hpp"
#include "ui/model/node.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace zorvi::ui {

namespace {

// A missing k, or one that is no number, shows as 2. Otherwise the value is rounded down and
// bounded, so 2.7 gives 2 and -3 gives 0; the upper bound keeps the cast within int.
int storedOrDefaultK(const Json& gate) {
    const auto k = gate.find("k");
    if (k == gate.end() || !k->is_number()) return 2;
    const double value = k->get<double>();
    // A file may hold any number; show what a vote gate can use.
    return static_cast<int>(std::clamp(std::floor(value), 0.0, 1e9));
}

bool isAsciiBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Removes one blank from the front or the back: an ASCII one, or the
// no-break, ideographic or byte-order space that pasted text brings along.
bool dropBlank(std::string_view& text, bool front) {
    if (text.empty()) return false;
    if (isAsciiBlank(front ? text.front() : text.back())) {
        front ? text.remove_prefix(1) : text.remove_suffix(1);
        return true;
    }
    for (std::string_view blank : {"\u00A0", "\u3000", "\uFEFF"}) {
        if (front ? text.starts_with(blank) : text.ends_with(blank)) {
            front ? text.remove_prefix(blank.size()) : text.remove_suffix(blank.size());
            return true;
        }
    }
    return false;
}

// Ends because each successful dropBlank shortens the text by at least one byte. Blanks inside the
// text stay and make it no number.
std::string_view trimmed(std::string_view text) {
    while (dropBlank(text, true)) {
    }
    while (dropBlank(text, false)) {
    }
    return text;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// [+-] (digits [. digits] | . digits) [(e|E) [+-] digits], nothing else.
// Sets `negativeExponent` when an exponent with a minus sign is present.
bool isDecimalNumber(std::string_view text, bool& negativeExponent) {
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && isDigit(text[i])) ++i;
        return i - start;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    // Digits on both sides of the point are counted together, so "5." and ".5" pass while "."
    // alone does not.
    std::size_t mantissa = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) return false;
    negativeExponent = false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            negativeExponent = text[i++] == '-';
        // An exponent without digits fails, as in "1e" while "1e-3" is being typed.
        if (digits() == 0) return false;
    }
    return i == text.size();
}

} // namespace

int OccurrenceCounts::of(const Project& project, std::string_view id) {
    // The empty cache must be tested first, as the next test dereferences it. The count is redone
    // only for another id or when the inputs to the layout differ.
    if (!counted_ || !sameLayoutInputs(*counted_, project) || id != countedId_) {
        count_ = drawnOutCount(project, id);
        countedId_ = id;
    }
    counted_ = project; // the latest version shares the most nodes with the next
    return count_;
}

std::optional<InspectorView> inspectorView(const Project& project,
                                           const std::optional<std::vector<std::string>>& path,
                                           OccurrenceCounts& occurrences) {
    // The path runs down to the selected node, so its last id is the subject. An id the project no
    // longer holds is treated as no selection.
    if (!path || path->empty()) return std::nullopt;
    const Node* node = project.nodes.find(path->back());
    if (node == nullptr) return std::nullopt;

    InspectorView view;
    view.nodeId = node->id();
    view.kind = node->kind();
    view.label = node->label();
    view.title = node->id() + std::string(inspector_text::titleSeparator) +
                 std::string(kindLabel(node->kind()));
    view.occurrences = occurrences.of(project, node->id());
    // Deleting one place means cutting it from a parent, so the path needs at least two ids. The
    // top event stays, whatever the path.
    view.deletable = node->id() != project.topEventId && path->size() >= 2;
    view.gate = node->isGate();
    if (view.gate) {
        view.gateType = node->gateType().value_or(GateType::Other);
        if (const auto condition = conditionOf(node)) {
            const Node* conditionNode = project.nodes.find(*condition);
            // A condition id without a node still counts as a condition, with an empty label.
            view.condition =
                InspectorCondition{*condition, conditionNode ? conditionNode->label() : ""};
        }
        view.voteInputs = static_cast<int>(inputsOf(node).size());
        view.voteK = storedOrDefaultK(node->gate());
    } else {
        view.prob = node->prob();
    }
    return view;
}

// Only And and Or gates have a name for their conditioned form; other types get no note even with
// a condition.
std::optional<std::string> conditionNote(const InspectorView& view) {
    if (!view.gate || !view.condition) return std::nullopt;
    const std::string prefix(inspector_text::conditionNotePrefix);
    if (view.gateType == GateType::And) return prefix + std::string(inspector_text::conditionedAnd);
    if (view.gateType == GateType::Or) return prefix + std::string(inspector_text::conditionedOr);
    return std::nullopt;
}

// Hands on the stored k unrounded, so a gate that already has one keeps it; 2 is used when there
// is none.
std::optional<double> kForChoice(GateType type, const Json& currentGate) {
    if (type != GateType::Vote) return std::nullopt;
    // Both branches use iterators of the same value, which the comparison with end() below
    // requires.
    const auto k = currentGate.is_object() ? currentGate.find("k") : currentGate.end();
    return k != currentGate.end() && k->is_number() ? k->get<double>() : 2.0;
}

// Bounds k to 1..inputs. With 3 inputs, 7 becomes 3, and 0, -4 or no value become 1. The lower
// bound is applied last, so a gate without inputs still gets 1.
int voteKFor(std::optional<long long> proposed, int inputs) {
    long long k = proposed.value_or(0);
    if (k == 0) k = 1;
    k = std::min<long long>(k, inputs);
    return static_cast<int>(std::max<long long>(k, 1));
}

// Reads as far as the digits go and ignores the rest: "12abc" gives 12 and "3.7" gives 3, while
// "abc" gives no value.
std::optional<long long> leadingInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isAsciiBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size() || !isDigit(text[i])) return std::nullopt;
    long long value = 0;
    // Held at the largest int, the value times ten plus a digit cannot overflow a long long.
    constexpr long long cap = std::numeric_limits<int>::max();
    // Saturates: any larger number clamps to n just the same.
    for (; i < text.size() && isDigit(text[i]); ++i)
        value = std::min(cap, value * 10 + (text[i] - '0'));
    return negative ? -value : value;
}

std::optional<double> probabilityFromInput(std::string_view text) {
    text = trimmed(text);
    bool negativeExponent = false;
    // The shape is checked first because from_chars alone would also take "inf" and "nan", or stop
    // early at the x of "0.5x".
    if (text.empty() || !isDecimalNumber(text, negativeExponent)) return std::nullopt;
    if (text.front() == '+') text.remove_prefix(1); // from_chars takes no plus sign
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "1e-400" gives 0.0 here, and "1e400" gives no value.
    if (error == std::errc::result_out_of_range) {
        // Too small to hold reads as 0; too large is not finite.
        if (negativeExponent) return 0.0;
        return std::nullopt;
    }
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<std::string_view> probabilityHint(std::string_view text) {
    // An empty field is a probability not filled in, which is no mistake, so it must be told apart
    // before the reading below, where it would also give no value.
    if (trimmed(text).empty()) return std::nullopt;
    const std::optional<double> value = probabilityFromInput(text);
    if (!value) return inspector_text::probNotANumber;
    if (!isProbability(*value)) return inspector_text::probOutOfRange;
    return std::nullopt;
}

std::string probabilityText(double prob) {
    std::string text;
    appendJsonNumber(text, prob);
    return text;
}

} // namespace zorvi::ui
