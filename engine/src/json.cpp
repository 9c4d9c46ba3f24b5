/*
 * Decodes JSON into a tree and encodes results and validation errors as JSON. Decoding runs top
 * down from tree_from_json: each decode function is handed the path of its value, and the first
 * mismatch ends everything with a DecodeError that names that path. Only the shape is checked
 * here; identifiers are not resolved, and members no decoder asks for are ignored. A result can
 * leave in two ways, as a Json value through to_json or straight to a stream through write_json,
 * so a member added to one has to be added to the other in the same place.
 */
#include "zorvi/engine/json.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <ostream>

namespace zorvi::engine {

namespace {

// Walks the input keeping the member path, so that every decoding error says
// where it is: "gates[2].gate.k: ...".
class Decoder {
public:
    // An empty path stands for the document itself, and the message then goes out without a
    // prefix. Being noreturn, it can end a decoder that still owes its caller a value.
    [[noreturn]] static void fail(const std::string& path, const std::string& what) {
        throw DecodeError(path.empty() ? what : path + ": " + what);
    }

    // Expects an object: callers run expect_object first, since the library's find on any other
    // type also gives end() and the value would be reported as lacking a member. The reference
    // points into `object`.
    static const Json& member(const Json& object, const std::string& path, const char* name) {
        const auto it = object.find(name);
        if (it == object.end()) fail(path, std::string("missing member \"") + name + "\"");
        return *it;
    }

    static void expect_object(const Json& value, const std::string& path) {
        if (!value.is_object())
            fail(path, std::string("expected an object, got ") + value.type_name());
    }

    // A missing member is reported at the path of the object, a member of the wrong type at its
    // own path: "gates[2]: missing member "id"" but "gates[2].id: expected a string, got number".
    static std::string string_at(const Json& object, const std::string& path, const char* name) {
        const Json& value = member(object, path, name);
        if (!value.is_string())
            fail(join(path, name), std::string("expected a string, got ") + value.type_name());
        return value.get<std::string>();
    }

    static const Json& array_at(const Json& object, const std::string& path, const char* name) {
        const Json& value = member(object, path, name);
        if (!value.is_array())
            fail(join(path, name), std::string("expected an array, got ") + value.type_name());
        return value;
    }

    // Members of the root get no leading dot: join("", "top") is "top", join("gates[2]", "id") is
    // "gates[2].id".
    static std::string join(const std::string& path, const char* name) {
        return path.empty() ? name : path + "." + name;
    }

    static std::string index(const std::string& path, std::size_t i) {
        return path + "[" + std::to_string(i) + "]";
    }
};

// The range is tested at 64 bits before narrowing, because 4294967296 cast to 32 bits would
// quietly become 0. Whether k suits the number of inputs is not tested here.
std::uint32_t decode_k(const Json& gate_type, const std::string& path) {
    const Json& k = Decoder::member(gate_type, path, "k");
    const std::string at = Decoder::join(path, "k");
    if (k.is_number_unsigned() &&
        k.get<std::uint64_t>() <= std::numeric_limits<std::uint32_t>::max())
        return static_cast<std::uint32_t>(k.get<std::uint64_t>());
    // The parser stores a number with a minus sign as signed, so -0 fails the unsigned test above.
    // Unsigned values beyond 32 bits reach this line too, but none of them converts to 0.
    if (k.is_number_integer() && k.get<std::int64_t>() == 0) return 0; // written as -0
    // Echoes the number itself, as for -1, 2.0 or 4294967296: its type name would only say
    // "number" and hide what is wrong with it.
    if (k.is_number())
        Decoder::fail(
            at, "expected an integer from 0 to 4294967295 without fraction or exponent, got " +
                    k.dump());
    Decoder::fail(at, std::string("expected an unsigned 32-bit integer, got ") + k.type_name());
}

// The names match case-sensitively. `k` is read for a vote alone; the other kinds store 0 and
// ignore a "k" written beside them.
GateType decode_gate_type(const Json& value, const std::string& path) {
    Decoder::expect_object(value, path);
    const std::string type = Decoder::string_at(value, path, "type");
    if (type == "and") return {GateKind::And, 0};
    if (type == "or") return {GateKind::Or, 0};
    if (type == "inhibit") return {GateKind::Inhibit, 0};
    if (type == "vote") return {GateKind::Vote, decode_k(value, path)};
    Decoder::fail(Decoder::join(path, "type"),
                  "unknown gate type \"" + type + "\", expected one of and, or, vote, inhibit");
}

// Inputs keep their order and their duplicates, and an empty array decodes without an error.
Gate decode_gate(const Json& value, const std::string& path) {
    Decoder::expect_object(value, path);
    Gate gate;
    gate.id = Decoder::string_at(value, path, "id");
    // The type is an object of its own inside the gate, so its errors carry one more level, as in
    // "gates[2].gate.type: ...".
    gate.gate = decode_gate_type(Decoder::member(value, path, "gate"), Decoder::join(path, "gate"));
    const std::string inputs_path = Decoder::join(path, "inputs");
    const Json& inputs = Decoder::array_at(value, path, "inputs");
    gate.inputs.reserve(inputs.size());
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        if (!inputs[i].is_string())
            Decoder::fail(Decoder::index(inputs_path, i),
                          std::string("expected a string, got ") + inputs[i].type_name());
        gate.inputs.push_back(inputs[i].get<std::string>());
    }
    return gate;
}

BasicEvent decode_event(const Json& value, const std::string& path) {
    Decoder::expect_object(value, path);
    BasicEvent event;
    event.id = Decoder::string_at(value, path, "id");
    // A missing "prob" and an explicit null mean the same: event.prob keeps its initial state. The
    // range is not checked, so 1.5 decodes.
    if (const auto it = value.find("prob"); it != value.end() && !it->is_null()) {
        if (!it->is_number())
            Decoder::fail(Decoder::join(path, "prob"),
                          std::string("expected a number or null, got ") + it->type_name());
        event.prob = it->get<double>();
    }
    return event;
}

Json rows_to_json(const std::vector<ImportanceRow>& rows) {
    Json out = Json::array();
    for (const ImportanceRow& row : rows)
        out.push_back(Json{{"event", row.event}, {"value", row.value}});
    return out;
}

// Adds the members particular to one error next to the "kind" that to_json has already set.
// std::visit needs a call for each alternative, so a new error type does not compile until it has
// an overload here, even an empty one.
struct ErrorMembers {
    Json& out;
    void operator()(const error::DuplicateId& e) const { out["id"] = e.id; }
    void operator()(const error::TopNotGate&) const {}
    void operator()(const error::UnknownRef& e) const {
        out["from"] = e.from;
        out["to"] = e.to;
    }
    void operator()(const error::EmptyGate& e) const { out["id"] = e.id; }
    void operator()(const error::VoteKOutOfRange& e) const { out["id"] = e.id; }
    void operator()(const error::InhibitArity& e) const { out["id"] = e.id; }
    void operator()(const error::Cycle& e) const { out["at"] = e.at; }
    void operator()(const error::ProbOutOfRange& e) const { out["id"] = e.id; }
    void operator()(const error::TooDeep& e) const { out["limit"] = e.limit; }
    void operator()(const error::TooManyCutSets& e) const { out["count"] = e.count; }
    void operator()(const error::MemoryLimit& e) const { out["limit_mb"] = e.limit_mb; }
    void operator()(const error::Cancelled&) const {}
};

// Strings and numbers exactly as the JSON library writes them; plain ASCII
// identifiers, by far the common case, are copied as they are.
class CompactWriter {
public:
    explicit CompactWriter(std::ostream& out)
        : out_(out) {}

    void string(const std::string& text) {
        // Bytes from 0x80 up fail this test whether char is signed (they are negative) or unsigned
        // (they exceed 0x7f). Such text goes through dump, which does the escaping and throws on
        // invalid UTF-8.
        const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
            return c >= 0x20 && c < 0x7f && c != '"' && c != '\\';
        });
        if (plain)
            out_ << '"' << text << '"';
        else
            out_ << Json(text).dump();
    }
    void number(double value) {
        // JSON has no notation for NaN or infinity; the library writes null for them too, and its
        // to_chars below requires a finite value.
        if (!std::isfinite(value)) {
            out_ << "null";
            return;
        }
        std::array<char, 64> buffer{};
        const auto begin = buffer.data();
        // The library's own shortest round-trip formatting, without a Json value.
        auto end = nlohmann::detail::to_chars(begin, begin + buffer.size(), value);
        // to_chars does not terminate the text with a zero, so the length comes from the returned
        // end.
        out_.write(begin, end - begin);
    }
    void sets(const SetFamily& sets) {
        list(sets, [&](const SetFamily::Set& set) {
            list(set, [&](const std::string& id) { string(id); });
        });
    }
    void rows(const std::vector<ImportanceRow>& rows) {
        list(rows, [&](const ImportanceRow& row) {
            out_ << "{\"event\":";
            string(row.event);
            out_ << ",\"value\":";
            number(row.value);
            out_ << '}';
        });
    }
    // Takes anything with size() and operator[], and `item` writes one element. The comma goes
    // before each element but the first, so an empty list gives "[]".
    template <typename Items, typename F> void list(const Items& items, F&& item) {
        out_ << '[';
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i) out_ << ',';
            item(items[i]);
        }
        out_ << ']';
    }
    std::ostream& raw() { return out_; }

private:
    std::ostream& out_;
};

} // namespace

// Member names, commas and braces are literals here, so a new member must bring its own leading
// comma. Nothing is held back: text already written stays in the stream if a later part throws.
void write_json(std::ostream& out, const AnalyzeResult& result) {
    CompactWriter w(out);
    out << "{\"min_cut_sets\":";
    w.sets(result.min_cut_sets);
    out << ",\"min_path_sets\":";
    w.sets(result.min_path_sets);
    out << ",\"structural_importance\":";
    w.rows(result.structural_importance);
    out << ",\"quantitative\":";
    // Without quantitative results the member is still written, as null, so readers can rely on
    // the key.
    if (result.quantitative) {
        const Quantitative& q = *result.quantitative;
        out << "{\"top_probability\":";
        w.number(q.top_probability);
        out << ",\"cut_set_probability\":";
        w.list(q.cut_set_probability, [&](double p) { w.number(p); });
        out << ",\"birnbaum\":";
        w.rows(q.birnbaum);
        out << ",\"fussell_vesely\":";
        w.rows(q.fussell_vesely);
        out << '}';
    } else {
        out << "null";
    }
    out << ",\"missing_prob_events\":";
    w.list(result.missing_prob_events, [&](const std::string& id) { w.string(id); });
    out << '}';
}

// Goes through top, gates and events in that order, so a document with several mistakes reports
// just the first one met. The empty root path makes messages start at "top" or "gates[0]".
Tree tree_from_json(const Json& json) {
    Decoder::expect_object(json, "");
    Tree tree;
    tree.top = Decoder::string_at(json, "", "top");
    const Json& gates = Decoder::array_at(json, "", "gates");
    tree.gates.reserve(gates.size());
    for (std::size_t i = 0; i < gates.size(); ++i)
        tree.gates.push_back(decode_gate(gates[i], Decoder::index("gates", i)));
    const Json& events = Decoder::array_at(json, "", "events");
    tree.events.reserve(events.size());
    for (std::size_t i = 0; i < events.size(); ++i)
        tree.events.push_back(decode_event(events[i], Decoder::index("events", i)));
    return tree;
}

Json to_json(const ValidationError& error) {
    Json out = Json::object();
    out["kind"] = kind_of(error);
    std::visit(ErrorMembers{out}, error);
    return out;
}

Json to_json(const std::vector<ValidationError>& errors) {
    // Starts as an array because a default Json is null; no errors must give "[]".
    Json out = Json::array();
    for (const ValidationError& e : errors) out.push_back(to_json(e));
    return out;
}

// Builds the whole result in memory, unlike write_json. Non-finite numbers stay doubles in the
// value and turn into null when it is dumped.
Json to_json(const AnalyzeResult& result) {
    Json out = Json::object();
    out["min_cut_sets"] = result.min_cut_sets.to_list();
    out["min_path_sets"] = result.min_path_sets.to_list();
    out["structural_importance"] = rows_to_json(result.structural_importance);
    if (result.quantitative) {
        const Quantitative& q = *result.quantitative;
        Json quantitative = Json::object();
        quantitative["top_probability"] = q.top_probability;
        quantitative["cut_set_probability"] = q.cut_set_probability;
        quantitative["birnbaum"] = rows_to_json(q.birnbaum);
        quantitative["fussell_vesely"] = rows_to_json(q.fussell_vesely);
        out["quantitative"] = std::move(quantitative);
    } else {
        out["quantitative"] = nullptr;
    }
    out["missing_prob_events"] = result.missing_prob_events;
    return out;
}

} // namespace zorvi::engine
