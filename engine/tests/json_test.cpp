/*
 * Pins both directions of the JSON interface: decoding a tree from parsed JSON, and encoding
 * validation errors and analysis results. Decoding tests compare whole trees or look for a
 * fragment of the DecodeError message. Encoding tests compare the dumped text, which makes member
 * order and number formatting part of the contract. The streaming writer is then held to the same
 * bytes as the dumped value, so a change to one encoder has to be matched in the other.
 */
#include "trees.hpp"
#include "zorvi/engine/json.hpp"

#include <gtest/gtest.h>
#include <sstream>

namespace zorvi::engine {
namespace {

using namespace testing;

// Parses without the size and depth checks of read_json. The texts passed in are well-formed JSON,
// so what can fail is the decoding of the tree, not the syntax.
Tree decode(const char* text) {
    return tree_from_json(Json::parse(text));
}

// Decoding checks shape, not meaning: a vote gate with two inputs keeps k = 4294967295, the
// largest 32-bit value, and an and gate may have no inputs. A k on an or gate is dropped like an
// unknown member. A null prob and an absent one both give an event without a probability, which
// differs from prob 0.
TEST(TreeFromJson, DecodesAllMembersAndIgnoresUnknownOnes) {
    const Tree tree = decode(R"({
        "top": "T", "note": "ignored",
        "gates": [
            {"id": "T", "gate": {"type": "or", "k": 9}, "inputs": ["V", "A"], "x": 1},
            {"id": "V", "gate": {"type": "vote", "k": 4294967295}, "inputs": ["A", "B"]},
            {"id": "I", "gate": {"type": "inhibit"}, "inputs": ["A", "B"]},
            {"id": "N", "gate": {"type": "and"}, "inputs": []}
        ],
        "events": [
            {"id": "A", "prob": 0}, {"id": "B", "prob": 1}, {"id": "C", "prob": null},
            {"id": "D"}, {"id": "E", "prob": 2.5e-3}
        ]})");
    const Tree expected{
        "T",
        {or_gate("T", {"V", "A"}), vote_gate("V", 4294967295u, {"A", "B"}),
         inhibit_gate("I", {"A", "B"}), and_gate("N", {})},
        {event("A", 0.0), event("B", 1.0), event("C"), event("D"), event("E", 2.5e-3)}};
    EXPECT_EQ(tree, expected);
}

// Each message must lead to the faulty place by its path, with indexes counted from zero, as in
// gates[0].inputs[1] for the number 3 in ["A", 3]. A vote gate's k must be written as a plain
// integer: 2.0 and 2e0 are refused although their value is whole, and 4294967296 is one past the
// 32-bit range. Gate type names are case-sensitive, so "OR" is unknown.
TEST(TreeFromJson, RejectsMalformedInputWithAMessageNamingTheFault) {
    struct Case {
        const char* json;
        const char* message_part;
    };
    const std::vector<Case> cases = {
        {R"([])", "expected an object"},
        {R"({"gates": [], "events": []})", "missing member \"top\""},
        {R"({"top": 1, "gates": [], "events": []})", "top: expected a string"},
        {R"({"top": "T", "events": []})", "missing member \"gates\""},
        {R"({"top": "T", "gates": {}, "events": []})", "gates: expected an array"},
        {R"({"top": "T", "gates": []})", "missing member \"events\""},
        {R"({"top": "T", "gates": [{"gate": {"type": "or"}, "inputs": []}], "events": []})",
         "gates[0]: missing member \"id\""},
        {R"({"top": "T", "gates": [{"id": "T", "inputs": []}], "events": []})",
         "gates[0]: missing member \"gate\""},
        {R"({"top": "T", "gates": [{"id": "T", "gate": {"type": "xor"}, "inputs": []}], "events": []})",
         "gates[0].gate.type: unknown gate type \"xor\""},
        {R"({"top": "T", "gates": [{"id": "T", "gate": {"type": "OR"}, "inputs": []}], "events": []})",
         "unknown gate type \"OR\""},
        {R"({"top": "T", "gates": [{"id": "T", "gate": {}, "inputs": []}], "events": []})",
         "gates[0].gate: missing member \"type\""},
        {R"({"top": "T", "gates": [{"id": "T", "gate": {"type": "vote"}, "inputs": []}], "events": []})",
         "gates[0].gate: missing member \"k\""},
        {R"({"top": "T", "gates": [{"id": "T", "gate": {"type": "vote", "k": 2.0}, "inputs": []}], "events": []})",
         "gates[0].gate.k: expected an integer from 0 to 4294967295 without fraction or exponent, "
         "got 2.0"},
        {R"({"top": "T", "gates": [{"id": "T", "gate": {"type": "vote", "k": 2e0}, "inputs": []}], "events": []})",
         "gates[0].gate.k"},
        {R"({"top": "T", "gates": [{"id": "T", "gate": {"type": "vote", "k": -1}, "inputs": []}], "events": []})",
         "got -1"},
        {R"({"top": "T", "gates": [{"id": "T", "gate": {"type": "vote", "k": 4294967296}, "inputs": []}], "events": []})",
         "got 4294967296"},
        {R"({"top": "T", "gates": [{"id": "T", "gate": {"type": "vote", "k": "2"}, "inputs": []}], "events": []})",
         "gates[0].gate.k: expected an unsigned 32-bit integer, got string"},
        {R"({"top": "T", "gates": [{"id": "T", "gate": {"type": "or"}, "inputs": ["A", 3]}], "events": []})",
         "gates[0].inputs[1]: expected a string, got number"},
        {R"({"top": "T", "gates": [{"id": "T", "gate": {"type": "or"}}], "events": []})",
         "gates[0]: missing member \"inputs\""},
        {R"({"top": "T", "gates": [], "events": [{"id": "A", "prob": "0.5"}]})",
         "events[0].prob: expected a number or null, got string"},
        {R"({"top": "T", "gates": [], "events": [{"id": 7}]})", "events[0].id: expected a string"},
        {R"({"top": "T", "gates": [], "events": [3]})", "events[0]: expected an object"},
    };
    for (const Case& c : cases) {
        try {
            decode(c.json);
            // This failure is not fatal, so the remaining cases still run. A different exception
            // type would end the loop and fail the test.
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const DecodeError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message_part), std::string::npos)
                << c.json << "\n  message: " << e.what();
        }
    }
}

// The kind comes first in each object, followed by the members that error carries; TopNotGate has
// none, so its object holds the kind alone. The cut set count is 2^64 - 1 and must be written as
// an integer, because a double would round it to 2^64.
TEST(ToJson, ErrorsStartWithTheirKind) {
    const std::vector<ValidationError> errors{
        error::DuplicateId{"A"},     error::TopNotGate{},
        error::UnknownRef{"G", "Q"}, error::EmptyGate{"G"},
        error::VoteKOutOfRange{"V"}, error::InhibitArity{"I"},
        error::Cycle{"L"},           error::ProbOutOfRange{"P"},
        error::TooDeep{2000},        error::TooManyCutSets{18446744073709551615u}};
    EXPECT_EQ(to_json(errors).dump(),
              R"([{"kind":"duplicate_id","id":"A"},{"kind":"top_not_gate"},)"
              R"({"kind":"unknown_ref","from":"G","to":"Q"},{"kind":"empty_gate","id":"G"},)"
              R"({"kind":"vote_k_out_of_range","id":"V"},{"kind":"inhibit_arity","id":"I"},)"
              R"({"kind":"cycle","at":"L"},{"kind":"prob_out_of_range","id":"P"},)"
              R"({"kind":"too_deep","limit":2000},)"
              R"({"kind":"too_many_cut_sets","count":18446744073709551615}])");
}

TEST(ToJson, ResultKeepsMemberOrderAndNumbersReadBackExactly) {
    // The product is not the double nearest to 0.28, so writing fewer digits would read back as a
    // different number.
    const double awkward = 0.7 * 0.4; // 0.27999999999999997
    // The initializers are positional: cut sets, path sets, structural importance, quantitative
    // results, events without a probability. Reordering the fields of AnalyzeResult would break
    // this list.
    AnalyzeResult result{{{"A"}, {"B", "C"}},
                         {{"A", "B"}},
                         {{"A", 0.5}, {"B", 0.25}},
                         Quantitative{awkward, {0.1 + 0.2, 1e-300}, {{"A", 1.0}}, {{"A", 0.0}}},
                         {}};
    const Json json = to_json(result);
    EXPECT_EQ(
        json.dump(),
        R"({"min_cut_sets":[["A"],["B","C"]],"min_path_sets":[["A","B"]],)"
        R"("structural_importance":[{"event":"A","value":0.5},{"event":"B","value":0.25}],)"
        R"("quantitative":{"top_probability":0.27999999999999997,)"
        R"("cut_set_probability":[0.30000000000000004,1e-300],)"
        R"("birnbaum":[{"event":"A","value":1.0}],"fussell_vesely":[{"event":"A","value":0.0}]},)"
        R"("missing_prob_events":[]})");
    // The comparison is exact on purpose; a tolerance would hide lost digits.
    EXPECT_EQ(Json::parse(json.dump())["quantitative"]["top_probability"].get<double>(), awkward);

    // Without quantitative results the member stays in the output as null instead of being left
    // out, so readers find the same members in both cases.
    result.quantitative.reset();
    result.missing_prob_events = {"B"};
    EXPECT_EQ(to_json(result).dump(),
              R"({"min_cut_sets":[["A"],["B","C"]],"min_path_sets":[["A","B"]],)"
              R"("structural_importance":[{"event":"A","value":0.5},{"event":"B","value":0.25}],)"
              R"("quantitative":null,"missing_prob_events":["B"]})");
}

TEST(WriteJson, WritesExactlyWhatTheJsonValueDumps) {
    // The first result covers empty lists. The second covers number forms that two writers could
    // easily format differently: the smallest subnormal 5e-324, negative zero, and large whole
    // values such as 1e21. The third covers escaping of quotes, backslashes and control
    // characters, multi-byte names that must come out as the dump gives them, and the null
    // quantitative branch together with a non-empty list of missing events.
    const std::vector<AnalyzeResult> results = {
        AnalyzeResult{},
        AnalyzeResult{{{"A"}, {"B", "C"}},
                      {{"A", "B"}},
                      {{"A", 0.5}, {"B", 0.0}},
                      Quantitative{0.7 * 0.4,
                                   {0.1 + 0.2, 1e-300, 1.0, 5e-324, 123456789012345680.0},
                                   {{"A", -0.0}},
                                   {{"A", 1e21}}},
                      {}},
        AnalyzeResult{{{"引号\"", "back\\slash", "tab\t", "ctl\x01", "é"}},
                      {},
                      {{"\x7f", 2.5e-8}},
                      std::nullopt,
                      {"缺概率", "x\ny"}},
    };
    for (const AnalyzeResult& result : results) {
        // A fresh stream for each result keeps earlier output out of the comparison.
        std::ostringstream out;
        write_json(out, result);
        EXPECT_EQ(out.str(), to_json(result).dump());
    }
}

} // namespace
} // namespace zorvi::engine
