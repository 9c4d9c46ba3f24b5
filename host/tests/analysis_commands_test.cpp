/*
 * Checks the analyze_tree command through invoke on a fresh command table, so argument parsing,
 * validation, analysis and delivery are exercised together. Small trees are written as JSON text;
 * chain and and_of_ors build larger ones whose depth or number of cut sets follows from their
 * arguments. A failure has one of two shapes: a string when the argument does not describe a tree,
 * present as soon as invoke returns, or an array of error objects when a readable tree breaks a
 * rule. The other tests collect their outcome with await_result.
 */
#include "host/await_result.hpp"
#include "host/commands.hpp"

#include <QTimer>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using zorvi::host::await_result;
using zorvi::host::CommandResult;
using zorvi::host::CommandTable;
using zorvi::host::Json;

Json tree_args(const Json& tree) {
    return Json{{"tree", tree}};
}

// G1 -> G2 -> ... -> Gn -> E, one OR gate per level.
Json chain(int depth) {
    Json gates = Json::array();
    for (int i = 1; i <= depth; ++i) {
        // Only the last gate takes the event: chain(2) gives G1 the input G2, and G2 the input E.
        const std::string input = i == depth ? "E" : "G" + std::to_string(i + 1);
        gates.push_back(
            {{"id", "G" + std::to_string(i)}, {"gate", {{"type", "or"}}}, {"inputs", {input}}});
    }
    return {{"top", "G1"}, {"gates", gates}, {"events", {{{"id", "E"}, {"prob", 0.25}}}}};
}

// An AND of `width` OR gates over `fan` events each: fan^width minimal cut sets.
Json and_of_ors(int width, int fan) {
    Json top_inputs = Json::array();
    Json gates = Json::array();
    Json events = Json::array();
    for (int g = 0; g < width; ++g) {
        Json inputs = Json::array();
        for (int e = 0; e < fan; ++e) {
            // Ids carry both indices, so no event is shared between gates. Sharing one would let
            // cut sets absorb each other and break the fan^width count.
            const std::string id = "X" + std::to_string(g) + "_" + std::to_string(e);
            inputs.push_back(id);
            events.push_back({{"id", id}, {"prob", 0.01}});
        }
        const std::string id = "M" + std::to_string(g);
        top_inputs.push_back(id);
        gates.push_back({{"id", id}, {"gate", {{"type", "or"}}}, {"inputs", inputs}});
    }
    // Goes in front because its inputs are known only once the loop has named the OR gates.
    gates.insert(gates.begin(),
                 Json{{"id", "T"}, {"gate", {{"type", "and"}}}, {"inputs", top_inputs}});
    return {{"top", "T"}, {"gates", gates}, {"events", events}};
}

const Json or_tree = Json::parse(R"({
    "top": "T",
    "gates": [{"id": "T", "gate": {"type": "or"}, "inputs": ["A", "B"]}],
    "events": [{"id": "A", "prob": 0.1}, {"id": "B", "prob": 0.2}]
})");

// The cases go from a missing argument, through a wrong type for the whole tree, to a wrong member
// deep inside it, where the message must give the path to the fault. Names are case-sensitive
// ("Tree" counts as missing), and a vote gate's `k` must be a non-negative integer in form too:
// 2.0 is refused although its value is whole.
TEST(AnalyzeTree, ArgumentErrorsAreStringsAndTheEngineDoesNotRun) {
    struct Case {
        const char* args;
        const char* fault; // part of the message that names the fault
    };
    const Case cases[] = {
        {R"({})", "missing"},
        {R"({"Tree": {}})", "missing"},
        {R"({"tree": [1]})", "expected an object"},
        {R"({"tree": "T"})", "expected an object"},
        {R"({"tree": null})", "expected an object"},
        {R"({"tree": {"gates": [], "events": []}})", "top"},
        {R"({"tree": {"top": 1, "gates": [], "events": []}})", "top"},
        {R"({"tree": {"top": "T", "gates": [{"id": "T", "gate": {"type": "vote", "k": 2.0},
             "inputs": ["A", "A"]}], "events": [{"id": "A"}]}})",
         "gates[0].gate.k"},
        {R"({"tree": {"top": "T", "gates": [{"id": "T", "gate": {"type": "vote", "k": -1},
             "inputs": ["A"]}], "events": [{"id": "A"}]}})",
         "gates[0].gate.k"},
        {R"({"tree": {"top": "T", "gates": [{"id": "T", "gate": {"type": "xor"},
             "inputs": ["A"]}], "events": [{"id": "A"}]}})",
         "gates[0].gate.type"},
        {R"({"tree": {"top": "T", "gates": [], "events": [{"id": "A", "prob": "0.1"}]}})",
         "events[0].prob"},
    };
    const CommandTable table = zorvi::host::make_command_table();
    for (const Case& c : cases) {
        const QFuture<CommandResult> future = table.invoke("analyze_tree", Json::parse(c.args));
        // Answered at once: no worker was started.
        ASSERT_TRUE(future.isFinished()) << c.args;
        const CommandResult result = future.result();
        EXPECT_FALSE(result.ok) << c.args;
        ASSERT_TRUE(result.value.is_string()) << c.args;
        const std::string message = result.value.get<std::string>();
        // rfind from position 0 can match only at the very start, so this asks for a prefix, not
        // just for the text somewhere in the message.
        EXPECT_EQ(message.rfind("command analyze_tree: argument `tree`: ", 0), 0u) << message;
        EXPECT_NE(message.find(c.fault), std::string::npos) << message;
    }
}

// These trees parse, so the failure value is an array that lists the faults together instead of
// stopping at the first. In the last case A is declared twice, Z is never declared, M has no
// inputs and 1.5 is no probability: four entries, one per fault. M is reported although T does not
// lead to it.
TEST(AnalyzeTree, ValidationErrorsFailWithTheirArray) {
    struct Case {
        const char* tree;
        const char* errors;
    };
    const Case cases[] = {
        {R"({"top": "NOPE", "gates": [{"id": "T", "gate": {"type": "or"}, "inputs": ["A"]}],
             "events": [{"id": "A"}]})",
         R"([{"kind": "top_not_gate"}])"},
        {R"({"top": "A", "gates": [], "events": [{"id": "A"}]})", R"([{"kind": "top_not_gate"}])"},
        {R"({"top": "T", "gates": [{"id": "T", "gate": {"type": "and"}, "inputs": ["A", "Z"]},
                                   {"id": "M", "gate": {"type": "or"}, "inputs": []}],
             "events": [{"id": "A", "prob": 1.5}, {"id": "A"}]})",
         R"([{"kind": "duplicate_id", "id": "A"},
             {"kind": "unknown_ref", "from": "T", "to": "Z"},
             {"kind": "empty_gate", "id": "M"},
             {"kind": "prob_out_of_range", "id": "A"}])"},
    };
    const CommandTable table = zorvi::host::make_command_table();
    for (const Case& c : cases) {
        const CommandResult result =
            await_result(table.invoke("analyze_tree", tree_args(Json::parse(c.tree))));
        EXPECT_FALSE(result.ok) << c.tree;
        // Comparing the dumped text also pins the order of the errors and of the members in each
        // one.
        EXPECT_EQ(result.value.dump(), Json::parse(c.errors).dump()) << c.tree;
    }
}

// Member names in the order the object yields them, so a comparison covers order as well as
// presence.
std::vector<std::string> keys(const Json& object) {
    std::vector<std::string> out;
    for (const auto& [key, value] : object.items())
        out.push_back(key);
    return out;
}

TEST(AnalyzeTree, AnswersWithTheResultInMemberOrder) {
    const CommandTable table = zorvi::host::make_command_table();
    const CommandResult result = await_result(table.invoke("analyze_tree", tree_args(or_tree)));
    ASSERT_TRUE(result.ok) << result.value.dump();
    const Json& r = result.value;
    EXPECT_EQ(keys(r),
              (std::vector<std::string>{"min_cut_sets", "min_path_sets", "structural_importance",
                                        "quantitative", "missing_prob_events"}));
    // Either event alone causes T, giving two cut sets; both must stay away to prevent it, giving
    // one path set. Each event decides the outcome in one of the other's two states, hence an
    // importance of 0.5.
    EXPECT_EQ(r["min_cut_sets"].dump(), R"([["A"],["B"]])");
    EXPECT_EQ(r["min_path_sets"].dump(), R"([["A","B"]])");
    EXPECT_EQ(r["structural_importance"].dump(),
              R"([{"event":"A","value":0.5},{"event":"B","value":0.5}])");
    EXPECT_EQ(r["missing_prob_events"], Json::array());

    const Json& q = r["quantitative"];
    EXPECT_EQ(keys(q), (std::vector<std::string>{"top_probability", "cut_set_probability",
                                                 "birnbaum", "fussell_vesely"}));
    // Shannon decomposition over A then B, in the engine's order of operations.
    const double top = 1.0 * 0.1 + 0.2 * (1 - 0.1);
    // About 0.28. The comparison is exact, so the expected value must be computed in the same
    // order as the engine's; an algebraically equal formula may round differently.
    EXPECT_EQ(q["top_probability"].get<double>(), top);
    EXPECT_EQ(q["cut_set_probability"].dump(), "[0.1,0.2]");
    EXPECT_EQ(keys(q["birnbaum"][0]), (std::vector<std::string>{"event", "value"}));
    // Birnbaum importance is the top probability with the event certain less that with it
    // impossible: 1 - 0.2 = 0.8 for A, and 1 - 0.1 = 0.9 for B. B's longer expression below keeps
    // the rounding of the decomposition.
    EXPECT_EQ(q["birnbaum"][0]["value"].get<double>(), 1.0 - 0.2);
    EXPECT_EQ(q["birnbaum"][1]["value"].get<double>(), (0.1 + 1.0 * (1 - 0.1)) - 0.1);
    EXPECT_EQ(q["fussell_vesely"][0]["event"], "A");
    // The share of the top probability that vanishes when the event cannot happen: (0.28 - 0.2) /
    // 0.28, about 0.286, for A and (0.28 - 0.1) / 0.28, about 0.643, for B.
    EXPECT_EQ(q["fussell_vesely"][0]["value"].get<double>(), (top - 0.2) / top);
    EXPECT_EQ(q["fussell_vesely"][1]["value"].get<double>(), (top - 0.1) / top);
}

TEST(AnalyzeTree, CallsInQuickSuccessionEachGetTheirOwnResult) {
    const CommandTable table = zorvi::host::make_command_table();
    const Json first = and_of_ors(3, 20); // slow enough to still run when the second ends
    Json second = or_tree;
    // The event and the gate input must be renamed together, or the tree would fail with an
    // unknown reference. The new id tells this result apart from one for the plain or_tree.
    second["events"][0]["id"] = "C";
    second["gates"][0]["inputs"][0] = "C";

    const QFuture<CommandResult> slow = table.invoke("analyze_tree", tree_args(first));
    const QFuture<CommandResult> fast = table.invoke("analyze_tree", tree_args(second));
    // Awaited in the reverse order of the calls, so a result handed to the wrong future would show
    // up in the checks below.
    const CommandResult fast_result = await_result(fast);
    const CommandResult slow_result = await_result(slow);

    ASSERT_TRUE(fast_result.ok);
    // B comes first although the gate lists C before it.
    EXPECT_EQ(fast_result.value["min_cut_sets"].dump(), R"([["B"],["C"]])");
    ASSERT_TRUE(slow_result.ok);
    // 20 x 20 x 20 cut sets, one event from each OR gate. A path set needs all 20 events of one OR
    // gate to stay away, so there are three.
    EXPECT_EQ(slow_result.value["min_cut_sets"].size(), 8000u);
    EXPECT_EQ(slow_result.value["min_path_sets"].size(), 3u);
}

TEST(AnalyzeTree, TheCallersEventLoopKeepsRunningDuringAnAnalysis) {
    const CommandTable table = zorvi::host::make_command_table();
    // 100,000 cut sets: the analysis and its result take far longer than one loop turn.
    const QFuture<CommandResult> future =
        table.invoke("analyze_tree", tree_args(and_of_ors(5, 10)));
    EXPECT_FALSE(future.isFinished());
    bool timer_fired = false;
    // Starts as true so that a timer that never fires fails the check below instead of passing it
    // unnoticed.
    bool analysis_done_when_timer_fired = true;
    // A zero timeout fires on the next turn of the event loop, which here can only come while
    // await_result waits.
    QTimer::singleShot(0, [&] {
        timer_fired = true;
        analysis_done_when_timer_fired = future.isFinished();
    });
    const CommandResult result = await_result(future);
    EXPECT_TRUE(timer_fired);
    EXPECT_FALSE(analysis_done_when_timer_fired);
    ASSERT_TRUE(result.ok);
    // 10^5 sets are still accepted, while the 117,649 of the last test are refused.
    EXPECT_EQ(result.value["min_cut_sets"].size(), 100000u);
}

// Pins both sides of the depth limit, counted in gates: 2,000 pass and 2,001 do not. Gates with a
// single input hand their input on unchanged, so E stays the only cut set and its 0.25 reaches the
// top.
TEST(AnalyzeTree, DeepestAcceptedChainRunsOnTheLargeStack) {
    const CommandTable table = zorvi::host::make_command_table();
    const CommandResult deepest =
        await_result(table.invoke("analyze_tree", tree_args(chain(2000))));
    // A result for a tree this deep could be long, so the failure message shows only its first 200
    // characters.
    ASSERT_TRUE(deepest.ok) << deepest.value.dump().substr(0, 200);
    EXPECT_EQ(deepest.value["min_cut_sets"].dump(), R"([["E"]])");
    EXPECT_EQ(deepest.value["quantitative"]["top_probability"], 0.25);

    const CommandResult too_deep =
        await_result(table.invoke("analyze_tree", tree_args(chain(2001))));
    EXPECT_FALSE(too_deep.ok);
    // The error names the limit, not the depth that was found.
    EXPECT_EQ(too_deep.value.dump(), R"([{"kind":"too_deep","limit":2000}])");
}

TEST(AnalyzeTree, TooManyCutSetsIsAValidationFailure) {
    const CommandTable table = zorvi::host::make_command_table();
    // 7 x 7 x 7 x 7 x 7 x 7 = 117,649 cut sets.
    const CommandResult result =
        await_result(table.invoke("analyze_tree", tree_args(and_of_ors(6, 7))));
    EXPECT_FALSE(result.ok);
    // The error gives the full count, not merely the fact that a limit was passed.
    EXPECT_EQ(result.value.dump(), R"([{"kind":"too_many_cut_sets","count":117649}])");
}

} // namespace
