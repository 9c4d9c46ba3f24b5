/*
 * Checks the conversion of an edited document into the tree the engine reads, both as JSON and as
 * the parsed tree. Each document is a list of strings, one node per string with its id first,
 * which doc() turns into a project. The first test compares exact JSON text, the second runs the
 * engine on a split gate to see that the meaning survives, and the last expects a decode error for
 * gates that have no engine form.
 */
#include "tests/support/editing_fixtures.hpp"
#include "ui/analysis/engine_tree.hpp"
#include "zorvi/engine/analyze.hpp"
#include "zorvi/engine/json.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using zorvi::ui::Json;
using zorvi::ui::toEngineTree;
using zorvi::ui::toEngineTreeJson;
using zorvi::ui::testing::doc;

struct Case {
    const char* label;
    std::vector<std::string> document;
    const char* tree; // compact engine input JSON
};

TEST(ToEngineTree, ConvertsEveryNodeInMapOrder) {
    // A condition on an or or vote gate is pulled out: "M1 or X1 X2 +C1" becomes M1__base = or(X1,
    // X2) followed by M1 = and(M1__base, C1). The and takes over the id M1, so T, which lists M1
    // as an input, needs no change.
    const Case cases[] = {
        {"or gate with a condition splits into __base and an and",
         {"T or M1", "M1 or X1 X2 +C1", "X1 0.1", "X2", "C1 0.5"},
         R"({"top":"T","gates":[{"id":"T","gate":{"type":"or"},"inputs":["M1"]},)"
         R"({"id":"M1__base","gate":{"type":"or"},"inputs":["X1","X2"]},)"
         R"({"id":"M1","gate":{"type":"and"},"inputs":["M1__base","C1"]}],)"
         R"("events":[{"id":"X1","prob":0.1},{"id":"X2","prob":null},{"id":"C1","prob":0.5}]})"},
        {"and gate keeps its condition among its inputs, in place",
         {"T and +C1 X1", "C1 0.2", "X1 0.3"},
         R"({"top":"T","gates":[{"id":"T","gate":{"type":"and"},"inputs":["C1","X1"]}],)"
         R"("events":[{"id":"C1","prob":0.2},{"id":"X1","prob":0.3}]})"},
        {"vote without k votes 1, with k keeps it; the base of a split vote keeps k",
         {"T vote X1 M1", "M1 vote2 X1 X2 +C1", "X1", "X2", "C1"},
         R"({"top":"T","gates":[{"id":"T","gate":{"type":"vote","k":1},"inputs":["X1","M1"]},)"
         R"({"id":"M1__base","gate":{"type":"vote","k":2},"inputs":["X1","X2"]},)"
         R"({"id":"M1","gate":{"type":"and"},"inputs":["M1__base","C1"]}],)"
         R"("events":[{"id":"X1","prob":null},{"id":"X2","prob":null},{"id":"C1","prob":null}]})"},
        {"a whole k stored as 2.0 is sent as the count 2",
         {"T vote2.0 X1 X2", "X1", "X2"},
         R"({"top":"T","gates":[{"id":"T","gate":{"type":"vote","k":2},"inputs":["X1","X2"]}],)"
         R"("events":[{"id":"X1","prob":null},{"id":"X2","prob":null}]})"},
        {"a condition field that names no child is no condition",
         {"T or X1 ?C1", "X1"},
         R"({"top":"T","gates":[{"id":"T","gate":{"type":"or"},"inputs":["X1"]}],)"
         R"("events":[{"id":"X1","prob":null}]})"},
        {"unreachable nodes are converted too; inhibit passes through",
         {"T inhibit X1 D1", "X1 1", "D1 0", "M9 and X1", "X7 0.25"},
         R"({"top":"T","gates":[{"id":"T","gate":{"type":"inhibit"},"inputs":["X1","D1"]},)"
         R"({"id":"M9","gate":{"type":"and"},"inputs":["X1"]}],)"
         R"("events":[{"id":"X1","prob":1},{"id":"D1","prob":0},{"id":"X7","prob":0.25}]})"},
        {"empty document", {}, R"({"top":"","gates":[],"events":[]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Json json = toEngineTreeJson(doc(c.document));
        // Exact text is compared, so the order of keys, gates and events counts as well as their
        // content.
        EXPECT_EQ(json.dump(), c.tree);
        // The direct conversion must give the same tree as parsing the JSON form.
        EXPECT_EQ(toEngineTree(doc(c.document)), zorvi::engine::tree_from_json(json));
    }
}

TEST(ToEngineTree, SplitGateAnalysesAsTheGateAndItsCondition) {
    // M1 = (X1 or X2) and C1: the cut sets must pair each input with the condition.
    const auto outcome = zorvi::engine::analyze(
        toEngineTree(doc({"T or M1", "M1 or X1 X2 +C1", "X1 0.1", "X2 0.2", "C1 0.5"})));
    const auto* result = std::get_if<zorvi::engine::AnalyzeResult>(&outcome);
    // Another outcome of the analysis leaves a null pointer, so the test has to stop here before
    // it is dereferenced.
    ASSERT_NE(result, nullptr);
    const Json json = zorvi::engine::to_json(*result);
    // The generated M1__base is a gate and therefore appears in no cut set.
    EXPECT_EQ(json["min_cut_sets"].dump(), R"([["C1","X1"],["C1","X2"]])");
}

TEST(ToEngineTree, GateTheEngineCannotReadIsADecodeError) {
    const std::vector<std::string> documents[] = {
        {"T xor X1", "X1"},              // unknown gate type
        {"T vote2.5 X1 X2", "X1", "X2"}, // k that is no count
        {"T vote-1 X1", "X1"},
    };
    for (const auto& document : documents) {
        SCOPED_TRACE(document.front());
        // The error must come out of the conversion itself, before any analysis is started.
        EXPECT_THROW(toEngineTree(doc(document)), zorvi::engine::DecodeError);
    }
}

} // namespace
