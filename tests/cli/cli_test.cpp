/*
 * Checks zorvi-cli command by command through its exit code, its two output streams and the files
 * it writes. A test puts its inputs into the fixture's temporary folder, and most tests then list
 * their runs as a table of cases for a shared checker, which starts one process per case. Expected
 * analyses come from calling the engine in this process, so the CLI is held to the engine's own
 * answer. Checks on written files come after the runs that write them. Small readers of PNG and
 * SVG headers let picture sizes be compared without decoding the pictures.
 */
#include "tests/cli/cli_process.hpp"
#include "zorvi/engine/analyze.hpp"
#include "zorvi/engine/json.hpp"
#include "zorvi/engine/json_reading.hpp"

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace {

using Json = zorvi::engine::Json;

using zorvi::cli::testing::Outcome;

// Converts to Qt's types as UTF-8, so Chinese paths and identifiers reach the process unchanged.
Outcome run_cli(const std::vector<std::string>& args, const std::string& input = {}) {
    QStringList arguments;
    for (const std::string& arg : args) arguments << QString::fromStdString(arg);
    return zorvi::cli::testing::runCli(arguments, QByteArray::fromStdString(input));
}

// What the engine itself answers for a tree, as JSON text.
std::string engine_answer(const std::string& tree_text, int indent = -1) {
    // Takes the tree through parsing, decoding and analysis in this process, without the CLI. The
    // text has to decode, as nothing here handles a tree that does not.
    const auto outcome =
        zorvi::engine::analyze(zorvi::engine::tree_from_json(Json::parse(tree_text)));
    // The analysis yields one of several types, and visit picks the to_json overload for the one
    // it holds.
    const Json json =
        std::visit([](const auto& value) { return zorvi::engine::to_json(value); }, outcome);
    // The default indent of -1 gives compact text on one line, and 2 matches --pretty. The line
    // break is part of the expected output because the comparisons are exact.
    return json.dump(indent) + "\n";
}

// Chinese identifiers and a probability whose shortest form needs 17 digits.
const std::string valid_tree = R"({
  "top": "顶事件",
  "gates": [
    {"id": "顶事件", "gate": {"type": "or"}, "inputs": ["G1", "泵A故障"]},
    {"id": "G1", "gate": {"type": "vote", "k": 2}, "inputs": ["X1", "X2", "泵A故障"]}
  ],
  "events": [
    {"id": "泵A故障", "prob": 0.30000000000000004},
    {"id": "X1", "prob": 0.1},
    {"id": "X2", "prob": 0.2}
  ]
})";

// Decodes but fails validation in two ways: the event A is listed twice, and the gate M has no
// inputs. Both errors are expected, in this order, so one must not hide the other.
const std::string invalid_tree = R"({
  "top": "T",
  "gates": [
    {"id": "T", "gate": {"type": "or"}, "inputs": ["A"]},
    {"id": "M", "gate": {"type": "and"}, "inputs": []}
  ],
  "events": [{"id": "A"}, {"id": "A"}]
})";

// Well-formed JSON that fails earlier, in decoding: k is written 2.0 where a whole number is
// needed. The error has to name the place, gates[0].gate.k.
const std::string undecodable_tree = R"({
  "top": "T",
  "gates": [{"id": "T", "gate": {"type": "vote", "k": 2.0}, "inputs": ["A", "A"]}],
  "events": [{"id": "A"}]
})";

// Gives each test a temporary folder of its own, which is removed with its contents when the test
// ends. File names therefore need to be unique only within one test.
class Cli : public testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
    // folder.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    // Writes the contents into the test's folder and returns the full path, ready to be used as an
    // argument. An existing file of that name is replaced.
    std::string file(const std::string& name, const std::string& contents) {
        const std::string path = dir_.filePath(QString::fromStdString(name)).toStdString();
        // The stream is a temporary that closes at the end of this statement, so the contents are
        // on disk before a process reads them. Binary mode keeps the bytes as given.
        std::ofstream(path, std::ios::binary) << contents;
        return path;
    }
    // Only builds the path and creates nothing, which suits files that must be missing and files
    // the CLI is to write.
    std::string path(const std::string& name) const {
        return dir_.filePath(QString::fromStdString(name)).toStdString();
    }

    QTemporaryDir dir_;
};

// One run and what is expected of it. The defaults let a case name just the parts it cares about:
// an exit code of 0, no input, and no check on either stream.
struct Case {
    std::string label;
    std::vector<std::string> args;
    std::string input = {}; // standard input
    int code = 0;
    // Leaving this out means the stream is not compared, whereas an empty string demands that
    // nothing was printed. The same holds for err.
    std::optional<std::string> out = std::nullopt; // exact, when given
    std::vector<std::string> out_has = {};
    std::optional<std::string> err = std::nullopt; // exact, when given
    std::vector<std::string> err_has = {};
};

// Runs one case and reports every mismatch, since the EXPECT macros carry on after a failure.
// Standard error is shown with a wrong exit code because it usually holds the reason.
void check(const Case& c) {
    // Adds the case's label to each failure below, which would otherwise point only at these
    // shared lines.
    SCOPED_TRACE(c.label);
    const Outcome run = run_cli(c.args, c.input);
    EXPECT_EQ(run.code, c.code) << run.err;
    if (c.out) {
        EXPECT_EQ(run.out, *c.out);
    }
    // Each part may stand anywhere in the output, so neither their order nor the text between them
    // is checked.
    for (const std::string& part : c.out_has)
        EXPECT_NE(run.out.find(part), std::string::npos) << part;
    if (c.err) {
        EXPECT_EQ(run.err, *c.err);
    }
    for (const std::string& part : c.err_has)
        EXPECT_NE(run.err.find(part), std::string::npos) << part;
}

// Covers the three exit codes of analyze. 0 comes with the result on standard output. 1 means the
// tree was read but is invalid, with the errors as JSON on standard output and as Chinese messages
// on standard error. 2 means unreadable input or wrong usage, and standard output stays empty.
TEST_F(Cli, Analyze) {
    const std::string valid = file("valid.json", valid_tree);
    const std::string invalid = file("invalid.json", invalid_tree);
    const std::string undecodable = file("undecodable.json", undecodable_tree);
    // Cut off after the colon, so it fails in the JSON parser before any tree is looked at.
    const std::string not_json = file("not_json.json", "{\"top\": ");
    const std::string missing = path("missing.json");
    const std::string directory = dir_.path().toStdString();
    // Computed once and used for both the file and the standard input cases, which must print the
    // same bytes.
    const std::string compact = engine_answer(valid_tree);
    const std::string pretty = engine_answer(valid_tree, 2);
    const std::string errors =
        R"([{"kind":"duplicate_id","id":"A"},{"kind":"empty_gate","id":"M"}])"
        "\n";
    // One line per error, in the order of the JSON list above.
    const std::string messages = "重复编号：A\n门 M 无输入\n";
    // Only the start of the usage line, so options can be added to it without changing these
    // cases.
    const std::string usage = "Usage: zorvi-cli analyze FILE";

    // FILE and options may come in either order, and - stands for standard input. Where input is
    // refused, the message has to name its source: the path or the words standard input.
    const Case cases[] = {
        // UTF-8 identifiers unescaped, numbers in their shortest exact form.
        {.label = "file",
         .args = {"analyze", valid},
         .code = 0,
         .out = compact,
         .out_has = {"泵A故障", "0.30000000000000004"},
         .err = ""},
        {.label = "stdin",
         .args = {"analyze", "-"},
         .input = valid_tree,
         .code = 0,
         .out = compact,
         .err = ""},
        {.label = "pretty", .args = {"analyze", valid, "--pretty"}, .code = 0, .out = pretty},
        {.label = "pretty first",
         .args = {"analyze", "--pretty", "-"},
         .input = valid_tree,
         .code = 0,
         .out = pretty},
        {.label = "validation failure",
         .args = {"analyze", invalid},
         .code = 1,
         .out = errors,
         .err = messages},
        {.label = "validation failure on stdin",
         .args = {"analyze", "-"},
         .input = invalid_tree,
         .code = 1,
         .out = errors,
         .err = messages},
        {.label = "decoding error",
         .args = {"analyze", undecodable},
         .code = 2,
         .out = "",
         .err_has = {undecodable, "gates[0].gate.k"}},
        {.label = "not json",
         .args = {"analyze", not_json},
         .code = 2,
         .out = "",
         .err_has = {not_json, "not valid JSON"}},
        {.label = "not json on stdin",
         .args = {"analyze", "-"},
         .input = "[1, 2",
         .code = 2,
         .out = "",
         .err_has = {"standard input", "not valid JSON"}},
        {.label = "missing file",
         .args = {"analyze", missing},
         .code = 2,
         .out = "",
         .err_has = {missing, "No such file or directory"}},
        {.label = "directory",
         .args = {"analyze", directory},
         .code = 2,
         .out = "",
         .err_has = {directory, "Is a directory"}},
        {.label = "no file", .args = {"analyze"}, .code = 2, .out = "", .err_has = {usage}},
        {.label = "two files",
         .args = {"analyze", valid, valid},
         .code = 2,
         .out = "",
         .err_has = {usage}},
        {.label = "unknown option",
         .args = {"analyze", valid, "--compact"},
         .code = 2,
         .out = "",
         .err_has = {"--compact", usage}},
    };
    for (const Case& c : cases) check(c);
}

// Parses the printed numbers and compares them with those of an analysis made in this process, so
// a digit lost in printing shows up.
TEST_F(Cli, AnalyzeOutputReadsBackToTheSameNumbers) {
    const Outcome run = run_cli({"analyze", "-"}, valid_tree);
    ASSERT_EQ(run.code, 0) << run.err;
    const Json printed = Json::parse(run.out);
    const auto outcome =
        zorvi::engine::analyze(zorvi::engine::tree_from_json(Json::parse(valid_tree)));
    // Throws if the engine returned validation errors instead of a result, which fails the test at
    // this point.
    const auto& result = std::get<zorvi::engine::AnalyzeResult>(outcome);
    // Has to be fatal, because the next line dereferences the optional.
    ASSERT_TRUE(result.quantitative.has_value());
    const auto& q = *result.quantitative;
    // Compared with EXPECT_EQ and not with a tolerance: the text must read back to the identical
    // double.
    EXPECT_EQ(printed["quantitative"]["top_probability"].get<double>(), q.top_probability);
    // Entries are matched by index, so the printed list must keep the engine's order.
    for (std::size_t i = 0; i < q.fussell_vesely.size(); ++i) {
        EXPECT_EQ(printed["quantitative"]["fussell_vesely"][i]["value"].get<double>(),
                  q.fussell_vesely[i].value);
    }
}

// Analyses a file from the examples folder, so a change to that example or to the input format
// shows up here.
TEST_F(Cli, AnalyzesTheBundledExample) {
    const std::string example = ZORVI_EXAMPLES_DIR "/pump_station.tree.json";
    std::ifstream in(example, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const Outcome run = run_cli({"analyze", example});
    EXPECT_EQ(run.code, 0) << run.err;
    // The file's own text goes through the engine, so no expected numbers need updating when the
    // example changes.
    EXPECT_EQ(run.out, engine_answer(text.str()));
    const Json result = Json::parse(run.out);
    // The example must carry enough probabilities for a quantitative result; without one this
    // member would be null.
    EXPECT_FALSE(result["quantitative"].is_null());
    // The power bus feeds every pump train: alone it is a cut set.
    EXPECT_NE(result["min_cut_sets"].dump().find(R"(["POWER_BUS_FAIL"])"), std::string::npos);
}

// A 5-of-56 vote over ORs of shared events, whose diagrams take megabytes.
std::string wide_vote_tree() {
    // Gate Gg takes the events Eg, E(g+1) and E(7g mod 57), so neighbouring and distant gates
    // share events. For g = 10 these are E10, E11 and E13, as 70 % 57 = 13. For g = 19 the last is
    // 133 % 57 = 19, so that gate lists E19 twice.
    Json tree{{"top", "T"}, {"gates", Json::array()}, {"events", Json::array()}};
    Json top{{"id", "T"}, {"gate", {{"type", "vote"}, {"k", 5}}}, {"inputs", Json::array()}};
    for (int g = 0; g < 56; ++g) {
        const std::string id = "G" + std::to_string(g);
        top["inputs"].push_back(id);
        tree["gates"].push_back({{"id", id},
                                 {"gate", {{"type", "or"}}},
                                 {"inputs",
                                  {"E" + std::to_string(g), "E" + std::to_string(g + 1),
                                   "E" + std::to_string(g * 7 % 57)}}});
    }
    // The top gate goes in last because its inputs are gathered in the loop, and it is placed at
    // the front of the list.
    tree["gates"].insert(tree["gates"].begin(), top);
    // Runs to 56 inclusive, 57 events in all, because the last gate, G55, refers to E56.
    for (int e = 0; e <= 56; ++e)
        tree["events"].push_back({{"id", "E" + std::to_string(e)}, {"prob", 0.01}});
    return tree.dump();
}

// Runs the same tree without a limit and then with one it must exceed. The first run's statistics
// prove that the limit in the second is too small.
TEST_F(Cli, AnalyzeMemoryLimitAndDiagramSizes) {
    QTemporaryDir dir;
    const std::string stats = dir.filePath("stats.json").toStdString();
    const std::string tree = wide_vote_tree();

    // The sizes go to the file named by --stats, and standard output must stay exactly the plain
    // answer.
    const Outcome full = run_cli({"analyze", "-", "--stats", stats}, tree);
    ASSERT_EQ(full.code, 0) << full.err;
    EXPECT_EQ(full.out, engine_answer(tree));
    std::ifstream written(stats);
    const Json sizes = Json::parse(written);
    for (const char* key : {"bdd_nodes", "cut_family_nodes", "dual_bdd_nodes", "path_family_nodes"})
        EXPECT_GT(sizes.at(key).get<std::size_t>(), 0u) << key;
    // This is the precondition of the limited run: the peak has to be above 1 << 20 = 1048576
    // bytes, or a limit of 1 MB might not be reached. A leaner engine could need a larger tree
    // here.
    ASSERT_GT(sizes.at("peak_bytes").get<std::size_t>(), std::size_t{1} << 20);

    // Reaching the limit counts as an analysis error, with exit code 1 and a JSON error list, not
    // as a crash or a usage error.
    const Outcome limited = run_cli({"analyze", "-", "--memory-limit", "1"}, tree);
    EXPECT_EQ(limited.code, 1);
    EXPECT_EQ(limited.out, "[{\"kind\":\"memory_limit\",\"limit_mb\":1}]\n");
    EXPECT_NE(limited.err.find("分析所需内存超出上限（1 MB）"), std::string::npos) << limited.err;

    // Zero, text and a negative number are refused as usage errors, and the message names the
    // option.
    for (const char* bad : {"0", "lots", "-1"}) {
        const Outcome refused = run_cli({"analyze", "-", "--memory-limit", bad}, tree);
        EXPECT_EQ(refused.code, 2) << bad;
        EXPECT_NE(refused.err.find("--memory-limit"), std::string::npos) << refused.err;
    }
}

// Checks the generic way to call a command by name. Here a command's errors are printed as JSON on
// standard output with exit code 1, without the Chinese messages that analyze adds on standard
// error. Exit code 2 is left for a wrong command line and for arguments that are not JSON.
TEST_F(Cli, Invoke) {
    // The command takes its tree as the member tree of an arguments object, so the tree's text is
    // wrapped instead of being passed as it is.
    const std::string valid_args = R"({"tree": )" + valid_tree + "}";
    const std::string invalid_args = R"({"tree": )" + invalid_tree + "}";
    // The error is a JSON string, which is why the quotes belong to the expected output.
    const std::string missing_tree = "\"command analyze_tree: argument `tree`: missing\"\n";
    const std::string usage = "Usage: zorvi-cli invoke NAME";

    // Names are matched exactly: a capital letter or a trailing space makes the command unknown.
    // Arguments that parse but are not an object exit with 1, while text that does not parse exits
    // with 2.
    const Case cases[] = {
        {.label = "success",
         .args = {"invoke", "analyze_tree", valid_args},
         .code = 0,
         .out = engine_answer(valid_tree),
         .err = ""},
        {.label = "validation failure",
         .args = {"invoke", "analyze_tree", invalid_args},
         .code = 1,
         .out = R"([{"kind":"duplicate_id","id":"A"},{"kind":"empty_gate","id":"M"}])"
                "\n",
         .err = ""},
        {.label = "argument error",
         .args = {"invoke", "analyze_tree", "{}"},
         .code = 1,
         .out = missing_tree},
        {.label = "arguments default to {}",
         .args = {"invoke", "analyze_tree"},
         .code = 1,
         .out = missing_tree},
        {.label = "arguments not an object",
         .args = {"invoke", "analyze_tree", "[]"},
         .code = 1,
         .out_has = {"arguments must be a JSON object"}},
        {.label = "unknown command",
         .args = {"invoke", "Analyze_tree", "{}"},
         .code = 1,
         .out = "\"unknown command: Analyze_tree\"\n"},
        {.label = "trailing space",
         .args = {"invoke", "analyze_tree ", "{}"},
         .code = 1,
         .out = "\"unknown command: analyze_tree \"\n"},
        {.label = "invalid ARGS_JSON",
         .args = {"invoke", "analyze_tree", "{tree:"},
         .code = 2,
         .out = "",
         .err_has = {"ARGS_JSON is not valid JSON"}},
        {.label = "no name", .args = {"invoke"}, .code = 2, .out = "", .err_has = {usage}},
        {.label = "too many",
         .args = {"invoke", "analyze_tree", "{}", "{}"},
         .code = 2,
         .out = "",
         .err_has = {usage}},
    };
    for (const Case& c : cases) check(c);
}

// M3 is shared by M1 and M2 and is a break block.
std::string shared_project(bool with_break) {
    // The fixed text stops before the root object's closing brace. Each branch at the end supplies
    // that brace, one of them after adding the breaks member.
    return std::string(R"({"schemaVersion": 1, "meta": {"name": "共享"},
 "tree": {"topEventId": "T", "nodes": {
  "T": {"kind": "top", "id": "T", "label": "", "gate": {"type": "or"}, "children": ["M1", "M2"]},
  "M1": {"kind": "intermediate", "id": "M1", "label": "", "gate": {"type": "and"},
         "children": ["M3", "X1"]},
  "M2": {"kind": "intermediate", "id": "M2", "label": "", "gate": {"type": "or"}, "children": ["M3"]},
  "M3": {"kind": "intermediate", "id": "M3", "label": "", "gate": {"type": "or"},
         "children": ["X2", "X3"]},
  "X1": {"kind": "basic", "id": "X1", "label": ""},
  "X2": {"kind": "basic", "id": "X2", "label": ""},
  "X3": {"kind": "basic", "id": "X3", "label": ""}}},
 "layout": {})") +
           (with_break ? R"(, "breaks": {"M3": {"x": 380, "y": 0.5, "n": 1}}})" : "}");
}

// Compares positions for one shared subtree. In the block layout a parent sits midway between its
// children: M1 is at (0 + 100) / 2 = 50 and T at (50 + 200) / 2 = 125, with 120 between levels. M3
// stands under both parents in the main picture, marked as moved out, and its own subtree is laid
// out once in a block whose coordinates start again at 0.
TEST_F(Cli, Layout) {
    const std::string blocks = file("blocks.zorvi", shared_project(true));
    const std::string plain = file("plain.zorvi", shared_project(false));
    const std::string bad_version = file("v2.zorvi", R"({"schemaVersion": 2})");
    const std::string usage = "Usage: zorvi-cli layout FILE";
    // Whole numbers without ".0"; the block's position as stored.
    const std::string blocks_layout =
        R"({"main":{"instances":[)"
        R"({"path":["T"],"nodeId":"T","x":125,"y":0},)"
        R"({"path":["T","M1"],"nodeId":"M1","x":50,"y":120},)"
        R"({"path":["T","M1","M3"],"nodeId":"M3","x":0,"y":240,"xfer":"out"},)"
        R"({"path":["T","M1","X1"],"nodeId":"X1","x":100,"y":240},)"
        R"({"path":["T","M2"],"nodeId":"M2","x":200,"y":120},)"
        R"({"path":["T","M2","M3"],"nodeId":"M3","x":200,"y":240,"xfer":"out"}],)"
        R"("width":200,"height":240},)"
        R"("blocks":[{"nodeId":"M3","n":1,"x":380,"y":0.5,"layout":{"instances":[)"
        R"({"path":["T","M1","M3"],"nodeId":"M3","x":50,"y":0},)"
        R"({"path":["T","M1","M3","X2"],"nodeId":"X2","x":0,"y":120},)"
        R"({"path":["T","M1","M3","X3"],"nodeId":"X3","x":100,"y":120}],)"
        R"("width":100,"height":120}}]})"
        "\n";

    // A file refused by its check exits with 1 here, and so does text that is not JSON, while
    // analyze gives 2 for both. Exit code 2 remains for a file that cannot be read and for wrong
    // usage. The cases for full, transfer and compact use the project without breaks and pin only
    // a few positions.
    const Case cases[] = {
        {.label = "break block",
         .args = {"layout", blocks},
         .code = 0,
         .out = blocks_layout,
         .err = ""},
        {.label = "full mode",
         .args = {"layout", plain, "--mode", "full"},
         .code = 0,
         .out_has = {R"({"path":["T"],"nodeId":"T","x":197.5,"y":0})", R"("blocks":[])"}},
        {.label = "transfer mode on stdin",
         .args = {"layout", "--mode", "transfer", "-"},
         .input = shared_project(false),
         .code = 0,
         .out_has = {R"("x":188.5)",
                     R"({"path":["T","M2","M3"],"nodeId":"M3","x":268,"y":240,"transfer":true})"}},
        {.label = "compact metrics",
         .args = {"layout", plain, "--compact"},
         .code = 0,
         .out_has = {R"({"path":["T","M1","X1"],"nodeId":"X1","x":116,"y":240})"}},
        {.label = "pretty",
         .args = {"layout", blocks, "--pretty"},
         .code = 0,
         .out_has = {"{\n  \"main\": {\n    \"instances\": [\n"}},
        {.label = "file check failure",
         .args = {"layout", bad_version},
         .code = 1,
         .out = "",
         .err = "zorvi-cli layout: " + bad_version + ": 不支持的文件版本\n"},
        {.label = "not json",
         .args = {"layout", "-"},
         .input = "{",
         .code = 1,
         .out = "",
         .err_has = {"standard input"}},
        {.label = "missing file",
         .args = {"layout", path("missing.zorvi")},
         .code = 2,
         .out = "",
         .err_has = {"No such file or directory"}},
        {.label = "unknown mode",
         .args = {"layout", plain, "--mode", "half"},
         .code = 2,
         .out = "",
         .err_has = {"half", usage}},
        {.label = "mode without value",
         .args = {"layout", plain, "--mode"},
         .code = 2,
         .out = "",
         .err_has = {usage}},
        {.label = "unknown option",
         .args = {"layout", plain, "--wide"},
         .code = 2,
         .out = "",
         .err_has = {"--wide", usage}},
        {.label = "no file", .args = {"layout"}, .code = 2, .out = "", .err_has = {usage}},
        {.label = "help",
         .args = {"layout", "--help"},
         .code = 0,
         .out_has = {usage, "--mode full|transfer", "Exit status"},
         .err = ""},
    };
    for (const Case& c : cases) check(c);
}

// M1 is an OR gate with the condition C1; X9 is unreachable.
const std::string conditional_project = R"({"schemaVersion": 1, "meta": {"name": "条件"},
 "tree": {"topEventId": "T", "nodes": {
  "T": {"kind": "top", "id": "T", "label": "", "gate": {"type": "vote"}, "children": ["M1", "X2"]},
  "M1": {"kind": "intermediate", "id": "M1", "label": "", "gate": {"type": "or"},
         "children": ["X1", "C1"], "condition": "C1"},
  "X1": {"kind": "basic", "id": "X1", "label": "", "prob": 0.1},
  "X2": {"kind": "basic", "id": "X2", "label": "", "prob": 0.2},
  "C1": {"kind": "conditional", "id": "C1", "label": "", "prob": 0.5},
  "X9": {"kind": "basic", "id": "X9", "label": ""}}},
 "layout": {}})";

// What the desktop sends the engine for that project.
const std::string conditional_tree = R"({"top": "T", "gates": [
  {"id": "T", "gate": {"type": "vote", "k": 1}, "inputs": ["M1", "X2"]},
  {"id": "M1__base", "gate": {"type": "or"}, "inputs": ["X1"]},
  {"id": "M1", "gate": {"type": "and"}, "inputs": ["M1__base", "C1"]}],
 "events": [{"id": "X1", "prob": 0.1}, {"id": "X2", "prob": 0.2}, {"id": "C1", "prob": 0.5},
            {"id": "X9", "prob": null}]})";

// Holds the conversion from project to engine tree to a tree written by hand. M1 with its
// condition becomes two gates: M1__base, an OR of X1, and M1, an AND of M1__base and C1. The vote
// gate stores no k and gets 1, and X9 stays in the events although no gate uses it.
TEST_F(Cli, AnalyzeProject) {
    const std::string project = file("条件.zorvi", conditional_project);
    const std::string upper = file("upper.ZoRvI", conditional_project);
    // The same text as the project, but the extension .json makes the CLI read it as engine input,
    // where it is refused.
    const std::string as_json = file("project.json", conditional_project);
    const std::string empty_gate = file("empty.zorvi", R"({"schemaVersion": 1, "meta": {},
 "tree": {"topEventId": "T", "nodes": {
  "T": {"kind": "top", "id": "T", "label": "", "gate": {"type": "or"}, "children": []}}},
 "layout": {}})");
    const std::string bad_version = file("v2.zorvi", R"({"schemaVersion": 2})");
    // A project whose gate type passes the file check but is unknown to the engine, so the refusal
    // comes from the later step.
    const std::string xor_gate = file("xor.zorvi", R"({"schemaVersion": 1, "meta": {},
 "tree": {"topEventId": "T", "nodes": {
  "T": {"kind": "top", "id": "T", "label": "", "gate": {"type": "xor"}, "children": ["X1"]},
  "X1": {"kind": "basic", "id": "X1", "label": ""}}}, "layout": {}})");
    // A tree with an empty gate exits with 1, as it can be read but is not valid. A bad version
    // and an unreadable gate type exit with 2, because no tree reaches the analysis.
    const Case cases[] = {
        {.label = "project converted as the desktop converts it",
         .args = {"analyze", project},
         .code = 0,
         .out = engine_answer(conditional_tree),
         .err = ""},
        {.label = "extension in any case",
         .args = {"analyze", upper, "--pretty"},
         .code = 0,
         .out = engine_answer(conditional_tree, 2)},
        {.label = "other extensions are engine input",
         .args = {"analyze", as_json},
         .code = 2,
         .out = "",
         .err_has = {"project.json"}},
        {.label = "invalid tree: errors and Chinese messages",
         .args = {"analyze", empty_gate},
         .code = 1,
         .out = R"([{"kind":"empty_gate","id":"T"}])"
                "\n",
         .err = "门 T 无输入\n"},
        {.label = "refused by the file check",
         .args = {"analyze", bad_version},
         .code = 2,
         .out = "",
         .err_has = {"v2.zorvi", "不支持的文件版本"}},
        {.label = "a gate the engine cannot read",
         .args = {"analyze", xor_gate},
         .code = 2,
         .out = "",
         .err_has = {"xor"}},
    };
    for (const Case& c : cases) check(c);
}

// For check, a refusal is the answer itself, so the reason goes to standard output with exit code
// 1 and standard error stays empty. Exit code 2 means that the question could not be answered: the
// file is unreadable or the command line is wrong.
TEST_F(Cli, Check) {
    const std::string good = file("good.zorvi", conditional_project);
    const std::string bad_version = file("v2.zorvi", R"({"schemaVersion": 2})");
    const std::string usage = "Usage: zorvi-cli check FILE";
    const Case cases[] = {
        {.label = "opens", .args = {"check", good}, .code = 0, .out = "", .err = ""},
        {.label = "refused",
         .args = {"check", bad_version},
         .code = 1,
         .out = "不支持的文件版本\n",
         .err = ""},
        {.label = "standard input",
         .args = {"check", "-"},
         .input = conditional_project,
         .code = 0,
         .out = ""},
        {.label = "not JSON: the parser's message",
         .args = {"check", "-"},
         .input = "{",
         .code = 1,
         .err = ""},
        {.label = "unreadable",
         .args = {"check", path("missing.zorvi")},
         .code = 2,
         .out = "",
         .err_has = {"missing.zorvi", "No such file or directory"}},
        {.label = "no file", .args = {"check"}, .code = 2, .out = "", .err_has = {usage}},
        {.label = "two files", .args = {"check", good, good}, .code = 2, .err_has = {usage}},
    };
    for (const Case& c : cases) check(c);
}

// Every reader of the CLI refuses deep and huge text by the one reading rule,
// before anything could recurse on it: exit 2 for input, the file check's
// answer (exit 1) for `check`.
TEST_F(Cli, RefusesDeepAndHugeInput) {
    // For depth 3 this gives [[[]]], which is valid JSON, so nesting is the only thing wrong with
    // the text built from it.
    const auto arrays = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    std::string deep_objects;
    // Opens 200,000 nested objects; the next line adds the innermost value and as many closing
    // braces, which keeps the text well-formed.
    for (int i = 0; i < 200'000; ++i) deep_objects += R"({"a":)";
    deep_objects += "1" + std::string(200'000, '}');
    const std::string deep_arrays = R"({"a":)" + arrays(200'000) + R"(,"top":"T"})";
    const std::string arrays_file = file("deep_arrays.json", deep_arrays);
    // 1000 levels are enough here, since the limit in the expected message is 512.
    const std::string project =
        file("deep.zorvi", R"({"schemaVersion":1,"tree":)" + arrays(1000) + "}");
    // One byte above the limit. Spaces alone are not valid JSON either, so the expected message
    // also shows that the size is checked before the text is parsed.
    const std::string huge = file("huge.json", std::string(zorvi::engine::kMaxJsonBytes + 1, ' '));
    const std::string too_deep = "JSON nesting deeper than 512 levels";

    // The invoke case nests only 20,000 levels, about 40,000 characters, because its text is a
    // command line argument. Linux caps a single argument at 128 KiB, which the 400,000 characters
    // of 200,000 levels would exceed.
    const Case cases[] = {
        {.label = "nested arrays in FILE",
         .args = {"analyze", arrays_file},
         .code = 2,
         .out = "",
         .err = "zorvi-cli analyze: " + arrays_file + ": " + too_deep + "\n"},
        {.label = "nested objects on standard input",
         .args = {"analyze", "-"},
         .input = deep_objects,
         .code = 2,
         .out = "",
         .err = "zorvi-cli analyze: standard input: " + too_deep + "\n"},
        {.label = "nested project",
         .args = {"analyze", project},
         .code = 2,
         .out = "",
         .err_has = {project, too_deep}},
        {.label = "file check", .args = {"check", project}, .code = 1, .out = too_deep + "\n"},
        {.label = "invoke arguments",
         .args = {"invoke", "analyze_tree", R"({"tree":)" + arrays(20'000) + "}"},
         .code = 2,
         .out = "",
         .err_has = {"ARGS_JSON: " + too_deep}},
        {.label = "huge FILE",
         .args = {"analyze", huge},
         .code = 2,
         .out = "",
         .err_has = {huge, "JSON text larger than 64 MiB"}},
    };
    for (const Case& c : cases) check(c);
}

// Creates projects, then reads them back through check and analyze. The cases have to run first,
// as the later steps use the files they wrote.
TEST_F(Cli, New) {
    const std::string usage = "Usage: zorvi-cli new";
    const std::string blank = path("空白.zorvi");
    const std::string from_template = path("模板.zorvi");
    const std::string unknown = path("unknown.zorvi");
    // The word TEMPLATE stands for a real template key, filled in before the case runs. The case
    // giving both kinds names a path that the first case has already written, and it is refused
    // for its options.
    const Case cases[] = {
        {.label = "blank",
         .args = {"new", "--blank", "-o", blank},
         .code = 0,
         .out = "",
         .err = ""},
        {.label = "first template",
         .args = {"new", "-o", from_template, "--template", "TEMPLATE"},
         .code = 0,
         .out = "",
         .err = ""},
        {.label = "unknown template",
         .args = {"new", "--template", "nope", "-o", unknown},
         .code = 1,
         .out = "",
         .err = "未知模板：nope\n"},
        {.label = "both kinds",
         .args = {"new", "--blank", "--template", "x", "-o", blank},
         .code = 2,
         .err_has = {usage}},
        {.label = "no output", .args = {"new", "--blank"}, .code = 2, .err_has = {"-o", usage}},
        {.label = "unwritable",
         .args = {"new", "--blank", "-o", path("no/such/dir/x.zorvi")},
         .code = 2,
         .out = "",
         .err_has = {"No such file or directory"}},
    };
    // The first template the usage lists.
    const Outcome help = run_cli({"new", "--help"});
    // Template keys are read from the help text, so the test needs no change when the templates
    // do. The marker includes the line break and the indent before the first key.
    const std::string marker = "templates:\n  ";
    const auto listed = help.out.find(marker);
    // Must be fatal: with no match, the position worked out next would be meaningless.
    ASSERT_NE(listed, std::string::npos) << help.out;
    const auto start = listed + marker.size();
    // The key ends at the next pair of spaces. In a line such as "  abc  Title" the start is at
    // the a, and the text up to the second pair is abc.
    const std::string key = help.out.substr(start, help.out.find("  ", start) - start);
    // Takes each case by copy because the table is const and the placeholder in the arguments is
    // overwritten.
    for (Case c : cases) {
        for (std::string& arg : c.args)
            if (arg == "TEMPLATE") arg = key;
        check(c);
    }
    // An unknown template must be refused before the output file is created.
    EXPECT_FALSE(std::ifstream(unknown).good());
    // Both files open with the file check and carry their file's name.
    for (const std::string& written : {blank, from_template}) {
        SCOPED_TRACE(written);
        EXPECT_EQ(run_cli({"check", written}).code, 0);
        std::ifstream in(written);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        // The project's name is taken from the file name without its folder and extension, here in
        // Chinese characters.
        const std::string name = written == blank ? "空白" : "模板";
        EXPECT_EQ(Json::parse(text)["meta"]["name"], name);
    }
    // A template may still lack something the analysis needs, so exit code 1 is accepted. Exit
    // code 2 is not, as it would mean that the file could not be read as a tree.
    const Outcome analysed = run_cli({"analyze", from_template});
    EXPECT_TRUE(analysed.code == 0 || analysed.code == 1) << analysed.err;
}

// Checks the command line and the outer structure of the workbook. Two runs on the same project,
// one from a file and one from standard input, are compared at the end.
TEST_F(Cli, ExportXlsx) {
    const std::string usage = "Usage: zorvi-cli export";
    const std::string project = file("条件.zorvi", conditional_project);
    const std::string empty_gate = file("empty.zorvi", R"({"schemaVersion": 1, "meta": {},
 "tree": {"topEventId": "T", "nodes": {
  "T": {"kind": "top", "id": "T", "label": "", "gate": {"type": "or"}, "children": []}}},
 "layout": {}})");
    const std::string bad_version = file("v2.zorvi", R"({"schemaVersion": 2})");
    const std::string written = path("结果.xlsx");
    const std::string again = path("again.xlsx");
    const std::string not_written = path("invalid.xlsx");
    // Two cases that must fail share one output path, which is checked once after the table has
    // run. A tree that does not analyse exits with 1 and prints only its messages, with no JSON on
    // standard output.
    const Case cases[] = {
        {.label = "workbook written",
         .args = {"export", "xlsx", project, "-o", written},
         .code = 0,
         .out = "",
         .err = ""},
        {.label = "options in any order, project on standard input",
         .args = {"export", "xlsx", "-o", again, "-"},
         .input = conditional_project,
         .code = 0,
         .out = "",
         .err = ""},
        {.label = "a tree that does not analyse: Chinese messages, nothing written",
         .args = {"export", "xlsx", empty_gate, "-o", not_written},
         .code = 1,
         .out = "",
         .err = "门 T 无输入\n"},
        {.label = "refused by the file check",
         .args = {"export", "xlsx", bad_version, "-o", not_written},
         .code = 2,
         .out = "",
         .err_has = {"v2.zorvi", "不支持的文件版本"}},
        {.label = "unwritable output",
         .args = {"export", "xlsx", project, "-o", path("no/such/dir/x.xlsx")},
         .code = 2,
         .out = "",
         .err_has = {"cannot write", "No such file or directory"}},
        {.label = "no output",
         .args = {"export", "xlsx", project},
         .code = 2,
         .err_has = {"-o OUT", usage}},
        {.label = "two files",
         .args = {"export", "xlsx", project, project, "-o", written},
         .code = 2,
         .err_has = {"exactly one FILE", usage}},
        {.label = "unknown format",
         .args = {"export", "pdf", project, "-o", written},
         .code = 2,
         .err_has = {"unknown export format 'pdf'", usage}},
    };
    for (const Case& c : cases) check(c);
    // An empty or partial workbook would also fail this, since the file only has to be openable.
    EXPECT_FALSE(std::ifstream(not_written).good());

    // A zip whose central directory lists the workbook parts; the same project
    // gives the same bytes. The sheets' contents are checked where they are built.
    const auto bytes = [](const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        return std::string{std::istreambuf_iterator<char>(in), {}};
    };
    const std::string xlsx = bytes(written);
    // Guards the subtraction below: sizes are unsigned, so a shorter file would wrap round to a
    // huge offset.
    ASSERT_GT(xlsx.size(), 22u);
    EXPECT_EQ(xlsx.substr(0, 4), std::string("PK\x03\x04"));
    // A zip ends with a record of 22 bytes when it has no comment. Finding its signature exactly
    // there shows that the archive is complete and carries nothing after it.
    EXPECT_EQ(xlsx.substr(xlsx.size() - 22, 4), std::string("PK\x05\x06"));
    // Part names also appear in the headers before each part's data. Cutting at the first
    // directory entry makes the search below look at the directory's list.
    const std::string directory = xlsx.substr(xlsx.find(std::string("PK\x01\x02")));
    for (const char* part : {"[Content_Types].xml", "xl/workbook.xml", "xl/worksheets/sheet1.xml",
                             "xl/worksheets/sheet4.xml"})
        EXPECT_NE(directory.find(part), std::string::npos) << part;
    // Byte equality rules out anything in the workbook that varies from run to run, such as a time
    // of writing.
    EXPECT_EQ(bytes(again), xlsx);
}

// Looks for telling fragments in the written pictures, both ones that must be there and ones that
// must not. The second kind shows that an option left something out.
TEST_F(Cli, ExportSvg) {
    const std::string usage = "Usage: zorvi-cli export";
    const std::string project = file("条件.zorvi", conditional_project);
    // The same project with M1 cut out as break block 3.
    std::string blocked_text = conditional_project;
    // The last closing brace is that of the root object, so inserting before it adds breaks as one
    // more member of the project.
    blocked_text.insert(blocked_text.rfind('}'),
                        R"(, "breaks": {"M1": {"x": 400, "y": 300, "n": 3}})");
    const std::string blocked = file("blocked.zorvi", blocked_text);
    const auto bytes = [](const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        return std::string{std::istreambuf_iterator<char>(in), {}};
    };
    const std::string block_header = R"(font-weight="700")";
    // Boxes are 52 wide when only identifiers are drawn and 112 with full labels, so the width
    // tells which mode was used.
    const std::string compact_box = R"(width="52" height="48")";
    // Pairs a run with fragments of the file it writes, because Case itself covers only the exit
    // code and the two streams.
    const struct {
        Case run;
        std::vector<std::string> has;     // in the written file
        std::vector<std::string> has_not; // not in it
    } cases[] = {
        {{.label = "full labels by default; the vote gate shows k/n",
          .args = {"export", "svg", project, "-o", path("a.svg")}},
         {R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox=")", ">1/2</text>",
          R"(width="112" height="48")"},
         {compact_box, "#555"}},
        {{.label = "identifiers only, with an escaped caption",
          .args = {"export", "svg", "--labels", "id", project, "-o", path("b.svg"), "--caption",
                   "图 1 <A&B>"}},
         {compact_box, R"(fill="#555">图 1 &lt;A&amp;B&gt;</text></svg>)"},
         {R"(width="112")"}},
        {{.label = "merged draws the block and its header",
          .args = {"export", "svg", blocked, "-o", path("c.svg"), "--scope", "merged"}},
         {block_header +
              R"( font-family="ui-monospace, Menlo, Consolas, monospace" xml:lang="zh-CN" fill="#111">3</text>)",
          ">C<tspan"},
         {}},
        {{.label = "main leaves the block out",
          .args = {"export", "svg", blocked, "-o", path("d.svg"), "--scope", "main"}},
         {block_header},
         {">C<tspan"}},
        {{.label = "one block alone",
          .args = {"export", "svg", blocked, "-o", path("e.svg"), "--scope", "M1"}},
         {">C<tspan", block_header},
         {">T</text>"}},
    };
    for (const auto& c : cases) {
        check(c.run);
        // Takes the argument after -o as the path, wherever the option stands. Every case in this
        // table needs an -o, or this would step past the end of the list.
        const auto out = std::find(c.run.args.begin(), c.run.args.end(), "-o") + 1;
        const std::string svg = bytes(*out);
        // Checks the very end of the file, so a picture cut short is noticed even when all
        // fragments are found.
        EXPECT_TRUE(svg.ends_with("</svg>")) << c.run.label;
        for (const std::string& part : c.has)
            EXPECT_NE(svg.find(part), std::string::npos) << c.run.label << ": " << part;
        for (const std::string& part : c.has_not)
            EXPECT_EQ(svg.find(part), std::string::npos) << c.run.label << ": " << part;
    }

    const std::string not_written = path("never.svg");
    // Usage errors repeat the usage line, while an unknown block name is only reported. All cases
    // share one output path, which must not exist afterwards.
    const Case failures[] = {
        {.label = "no such block",
         .args = {"export", "svg", blocked, "-o", not_written, "--scope", "Q"},
         .code = 2,
         .out = "",
         .err_has = {"no break block 'Q'"}},
        {.label = "bad label mode",
         .args = {"export", "svg", project, "-o", not_written, "--labels", "names"},
         .code = 2,
         .err_has = {"--labels takes full or id", usage}},
        {.label = "option without its value",
         .args = {"export", "svg", project, "-o", not_written, "--caption"},
         .code = 2,
         .err_has = {"--caption needs a value", usage}},
        {.label = "no output",
         .args = {"export", "svg", project},
         .code = 2,
         .err_has = {"-o OUT", usage}},
    };
    for (const Case& c : failures) check(c);
    EXPECT_FALSE(std::ifstream(not_written).good());
}

// The bytes of a file; empty when it cannot be read.
std::string contents(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(in), {}};
}

// Width and height of a PNG from its header; none unless it is an RGBA PNG.
std::optional<std::pair<long, long>> png_size(const std::string& png) {
    // A PNG starts with an 8-byte signature, then a 4-byte length, the name IHDR at 12, the width
    // at 16, the height at 20 and the colour type at 25. That makes 26 bytes the least that can be
    // read here, and the size is tested before anything is indexed.
    if (png.size() < 26 || png.substr(0, 8) != "\x89PNG\r\n\x1a\n" || png.substr(12, 4) != "IHDR")
        return std::nullopt;
    if (png[25] != 6) return std::nullopt; // colour type: RGB with alpha
    // Reads four bytes with the highest first: 00 00 01 2C gives 1 * 256 + 44 = 300. The cast
    // matters because char may be signed, and a byte from 80 up would then count as negative.
    const auto number = [&png](std::size_t at) {
        long value = 0;
        for (std::size_t i = at; i < at + 4; ++i)
            value = value * 256 + static_cast<unsigned char>(png[i]);
        return value;
    };
    return std::pair{number(16), number(20)};
}

// The width and height attributes of an SVG root element.
std::pair<double, double> svg_size(const std::string& svg) {
    // Finds the first attribute of that name in the text, which is the root's as long as the root
    // has one. The leading space keeps stroke-width from matching width.
    const auto attribute = [&svg](const std::string& name) {
        // The 3 covers the space, the equals sign and the opening quote, so the position is that
        // of the value's first character.
        const auto at = svg.find(" " + name + "=\"") + name.size() + 3;
        return std::stod(svg.substr(at, svg.find('"', at) - at));
    };
    return {attribute("width"), attribute("height")};
}

// Exports each project twice, as PNG and as SVG with the same options, and derives the expected
// pixel size from the SVG's page.
TEST_F(Cli, ExportPng) {
    const std::string usage = "Usage: zorvi-cli export";
    const std::string project = file("条件.zorvi", conditional_project);
    // The PNG is the SVG's page at the scale, whatever the other options.
    const struct {
        std::string label;
        std::vector<std::string> options;
        long scale;
    } cases[] = {
        {"default scale", {}, 1},
        {"scale 2", {"--scale", "2"}, 2},
        {"scale 3, identifiers only, caption",
         {"--scale", "3", "--labels", "id", "--caption", "图 1"},
         3},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string png = path("p" + std::to_string(n) + ".png");
        // The counter goes up only here, after the PNG's name has used it, so that both files of a
        // case share a number, such as p0.png and p0.svg.
        const std::string svg = path("p" + std::to_string(n++) + ".svg");
        std::vector<std::string> args{"export", "png", project, "-o", png};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const Outcome drawn = run_cli(args);
        ASSERT_EQ(drawn.code, 0) << drawn.err;
        EXPECT_EQ(drawn.out, "");
        std::vector<std::string> svg_args{"export", "svg", project, "-o", svg};
        // Leaves out --scale with its value, since exporting an SVG refuses that option, and
        // passes on the rest because labels and caption may change the page size.
        for (std::size_t i = 0; i < c.options.size(); i += 2)
            if (c.options[i] != "--scale")
                svg_args.insert(svg_args.end(), {c.options[i], c.options[i + 1]});
        ASSERT_EQ(run_cli(svg_args).code, 0);
        const auto [width, height] = svg_size(contents(svg));
        // A file that is not an RGBA PNG gives an empty optional, which equals no pair and so
        // fails as well. Sizes are rounded to the nearest pixel: a width of 100.5 at scale 3 is
        // 301.5 and becomes 302.
        EXPECT_EQ(png_size(contents(png)),
                  (std::pair{std::lround(width * static_cast<double>(c.scale)),
                             std::lround(height * static_cast<double>(c.scale))}));
    }

    const std::string not_written = path("never.png");
    // The scope M1 fails although the project has a gate of that name, because it has no breaks
    // and so no block to draw.
    const Case failures[] = {
        {.label = "scale out of range",
         .args = {"export", "png", project, "-o", not_written, "--scale", "4"},
         .code = 2,
         .err_has = {"--scale takes 1, 2 or 3, not '4'", usage}},
        {.label = "scale of an svg",
         .args = {"export", "svg", project, "-o", not_written, "--scale", "2"},
         .code = 2,
         .err_has = {"--scale is for png only", usage}},
        {.label = "no such block",
         .args = {"export", "png", project, "-o", not_written, "--scope", "M1"},
         .code = 2,
         .out = "",
         .err_has = {"no break block 'M1'"}},
        {.label = "unwritable output",
         .args = {"export", "png", project, "-o", path("no/such/dir/x.png")},
         .code = 2,
         .out = "",
         .err_has = {"cannot write", "No such file or directory"}},
        {.label = "no output",
         .args = {"export", "png", project},
         .code = 2,
         .err_has = {"-o OUT or --per-block DIR", usage}},
    };
    for (const Case& c : failures) check(c);
    EXPECT_FALSE(std::ifstream(not_written).good());
}

// Exports one picture for the main tree and one for each block into a folder, checks the file
// names, and then compares the pictures with those drawn one at a time by --scope.
TEST_F(Cli, ExportPerBlock) {
    const std::string usage = "Usage: zorvi-cli export";
    // Blocks 3 (M1) and 1 (M2), stored out of order.
    const std::string blocked = file("分块.zorvi", R"({"schemaVersion": 1, "meta": {"name": "泵站"},
 "tree": {"topEventId": "T", "nodes": {
  "T": {"kind": "top", "id": "T", "label": "顶", "gate": {"type": "or"}, "children": ["M1", "M2"]},
  "M1": {"kind": "intermediate", "id": "M1", "label": "甲", "gate": {"type": "and"}, "children": ["X1", "X2"]},
  "M2": {"kind": "intermediate", "id": "M2", "label": "乙", "gate": {"type": "or"}, "children": ["X3"]},
  "X1": {"kind": "basic", "id": "X1", "label": "一"},
  "X2": {"kind": "basic", "id": "X2", "label": "二"},
  "X3": {"kind": "basic", "id": "X3", "label": "三"}}},
 "layout": {}, "breaks": {"M1": {"x": 400, "y": 300, "n": 3}, "M2": {"x": 0, "y": 300, "n": 1}}})");
    const std::string plain = file("plain.zorvi", conditional_project);
    // Sorts the names by bytes, so the order a folder lists them in does not matter. The expected
    // lists must follow the same order: digits come before Chinese characters.
    const auto listing = [](const std::string& folder) {
        std::vector<std::string> names;
        for (const QString& name : QDir(QString::fromStdString(folder)).entryList(QDir::Files))
            names.push_back(name.toStdString());
        std::sort(names.begin(), names.end());
        return names;
    };
    // The word DIR in the arguments is replaced by the case's real folder. In the given base name
    // the outer spaces and the slash must disappear, so that it cannot lead into another folder.
    const struct {
        std::string label;
        std::vector<std::string> args; // DIR stands for the folder
        std::vector<std::string> files;
        std::string folder = "out"; // under the test's folder
        bool existing = true;
    } cases[] = {
        {"svg, named after the project",
         {"export", "svg", blocked, "--per-block", "DIR", "--labels", "id"},
         {"泵站_1.svg", "泵站_3.svg", "泵站_主图.svg"}},
        {"png, under a base name made safe",
         {"export", "png", blocked, "--per-block", "DIR", "--base", " 报告/图 ", "--scale", "2"},
         {"报告图_1.png", "报告图_3.png", "报告图_主图.png"}},
        {"no blocks: the main picture alone",
         {"export", "svg", plain, "--per-block", "DIR"},
         {"条件_主图.svg"}},
        {"a missing folder is made with its parents",
         {"export", "svg", blocked, "--per-block", "DIR"},
         {"泵站_1.svg", "泵站_3.svg", "泵站_主图.svg"},
         "新建/图",
         false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Numbering the folders keeps one case's files out of the next one's listing. The first
        // becomes out0, which the comparison after the loop relies on.
        const std::string dir = path(c.folder + std::to_string(n++));
        // Skipped for the last case, where the command itself has to create the folder and its
        // parent.
        if (c.existing) QDir().mkdir(QString::fromStdString(dir));
        std::vector<std::string> args = c.args;
        std::replace(args.begin(), args.end(), std::string("DIR"), dir);
        const Outcome run = run_cli(args);
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(run.out, "");
        // Compares the whole listing, so an extra file fails the test just as a missing one does.
        EXPECT_EQ(listing(dir), c.files);
        for (const std::string& name : c.files) {
            if (name.ends_with(".png")) {
                EXPECT_TRUE(png_size(contents(dir + "/" + name))) << name;
            }
        }
    }
    // Each picture is the one the scope draws.
    const std::string svgs = path("out0");
    // Ties each scope to its file name: M2 is block 1 and M1 is block 3, so a mix-up of the
    // numbers would show as differing contents.
    for (const auto& [scope, name] :
         {std::pair{"main", "泵站_主图.svg"}, std::pair{"M2", "泵站_1.svg"},
          std::pair{"M1", "泵站_3.svg"}}) {
        const std::string alone = path(std::string("alone_") + scope + ".svg");
        ASSERT_EQ(
            run_cli({"export", "svg", blocked, "-o", alone, "--scope", scope, "--labels", "id"})
                .code,
            0);
        EXPECT_EQ(contents(svgs + "/" + name), contents(alone)) << scope;
    }

    // In the first case the parent of the wanted folder is an ordinary file, so creating the
    // folder fails. The others combine options that do not go together, and they must be refused
    // before anything is drawn.
    const Case failures[] = {
        {.label = "a file where the folder would go",
         .args = {"export", "svg", blocked, "--per-block", plain + "/sub"},
         .code = 2,
         .out = "",
         .err_has = {"cannot create " + plain + "/sub", "Not a directory"}},
        {.label = "both outputs",
         .args = {"export", "svg", blocked, "--per-block", path("x"), "-o", path("x.svg")},
         .code = 2,
         .err_has = {"-o and --per-block exclude each other", usage}},
        {.label = "a scope with per-block",
         .args = {"export", "svg", blocked, "--per-block", path("x"), "--scope", "M1"},
         .code = 2,
         .err_has = {"leave out --scope", usage}},
        {.label = "a base without per-block",
         .args = {"export", "svg", blocked, "-o", path("x.svg"), "--base", "b"},
         .code = 2,
         .err_has = {"--base goes with --per-block", usage}},
    };
    for (const Case& c : failures) check(c);
    // Two of the refused runs named this path with -o.
    EXPECT_FALSE(std::ifstream(path("x.svg")).good());
}

// Help that was asked for goes to standard output with exit code 0. The same usage text after a
// mistake goes to standard error with exit code 2 and leaves standard output empty, so a script
// reading that output never takes it for a result.
TEST_F(Cli, HelpAndUsage) {
    const std::string usage = "Usage: zorvi-cli COMMAND";
    const Case cases[] = {
        {.label = "help",
         .args = {"--help"},
         .code = 0,
         .out_has = {usage, "analyze", "invoke"},
         .err = ""},
        {.label = "short help", .args = {"-h"}, .code = 0, .out_has = {usage}},
        {.label = "analyze help",
         .args = {"analyze", "--help"},
         .code = 0,
         .out_has = {"Usage: zorvi-cli analyze FILE [--pretty]", "Exit status"},
         .err = ""},
        {.label = "invoke help",
         .args = {"invoke", "--help"},
         .code = 0,
         .out_has = {"Usage: zorvi-cli invoke NAME", "analyze_tree"},
         .err = ""},
        {.label = "no command", .args = {}, .code = 2, .out = "", .err_has = {usage}},
        {.label = "unknown command",
         .args = {"frobnicate", "x"},
         .code = 2,
         .out = "",
         .err_has = {"unknown command 'frobnicate'", usage}},
    };
    for (const Case& c : cases) check(c);
}

} // namespace
