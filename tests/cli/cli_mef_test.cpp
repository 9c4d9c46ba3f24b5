// zorvi-cli with Open-PSA MEF files: import mef, export mef, and analyze
// reading a MEF file directly.

#include "tests/cli/cli_process.hpp"
#include "zorvi/engine/json_reading.hpp"

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

using zorvi::cli::testing::Outcome;

// Checks the CLI's conversion between MEF files and projects by running it and reading what it
// writes. The first test is a round trip: import a fixture, export the project again, then compare
// the analyses of all forms with that of the project. The other two cover choosing a top gate and
// refusing input that one of the formats cannot hold, where no output file may be left behind.
const std::string kFixtures = ZORVI_MEF_FIXTURES;

// Converts the arguments and the input to Qt's types as UTF-8, which keeps Chinese text intact on
// its way to runCli.
Outcome run(const std::vector<std::string>& args, const std::string& input = {}) {
    QStringList arguments;
    for (const std::string& arg : args) arguments << QString::fromStdString(arg);
    return zorvi::cli::testing::runCli(arguments, QByteArray::fromStdString(input));
}

// Gives an empty string when the file cannot be opened, so a missing output shows up as a failed
// parse or prefix check in the caller.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(CliMef, ImportExportAndAnalyseAgree) {
    QTemporaryDir dir;
    const std::string project = dir.filePath("cooling.zorvi").toStdString();
    const std::string xml = dir.filePath("cooling.xml").toStdString();

    const Outcome imported =
        run({"import", "mef", kFixtures + "/cooling_system.xml", "-o", project});
    ASSERT_EQ(imported.code, 0) << imported.err;
    const auto file = zorvi::engine::read_json(readFile(project));
    EXPECT_EQ(file["tree"]["topEventId"], "LossOfCooling");
    EXPECT_EQ(file["meta"]["name"], "冷却系统失效");
    EXPECT_EQ(file["tree"]["nodes"].size(), 12u);

    const Outcome exported = run({"export", "mef", project, "-o", xml});
    ASSERT_EQ(exported.code, 0) << exported.err;
    EXPECT_TRUE(readFile(xml).starts_with("<?xml"));

    // The project, the file it was imported from and the file it exported
    // analyse alike; a MEF file also reads from standard input.
    const Outcome fromProject = run({"analyze", project});
    ASSERT_EQ(fromProject.code, 0) << fromProject.err;
    const auto expected = zorvi::engine::read_json(fromProject.out);
    // The list is built before the loop body first runs, so all three processes have ended by the
    // time the first result is compared.
    for (const Outcome& outcome : {run({"analyze", kFixtures + "/cooling_system.xml"}),
                                   run({"analyze", xml}), run({"analyze", "-"}, readFile(xml))}) {
        ASSERT_EQ(outcome.code, 0) << outcome.err;
        const auto result = zorvi::engine::read_json(outcome.out);
        EXPECT_EQ(result["min_cut_sets"], expected["min_cut_sets"]);
        // The cut sets must match exactly, while the probability may differ by 1e-15 to allow for
        // rounding.
        EXPECT_NEAR(result["quantitative"]["top_probability"].get<double>(),
                    expected["quantitative"]["top_probability"].get<double>(), 1e-15);
    }
}

TEST(CliMef, ImportNamesTheTopOrRefusesWithTheReason) {
    QTemporaryDir dir;
    const std::string out = dir.filePath("out.zorvi").toStdString();

    // With --top, the named gate becomes the project's top event, and the project then holds 2
    // nodes.
    const Outcome chosen = run(
        {"import", "mef", kFixtures + "/injection_and_signal.xml", "-o", out, "--top", "Relay"});
    ASSERT_EQ(chosen.code, 0) << chosen.err;
    const auto file = zorvi::engine::read_json(readFile(out));
    EXPECT_EQ(file["tree"]["topEventId"], "Relay");
    EXPECT_EQ(file["tree"]["nodes"].size(), 2u);

    const std::string refusedOut = dir.filePath("refused.zorvi").toStdString();
    const Outcome refused =
        run({"import", "mef", "-", "-o", refusedOut},
            "<opsa-mef>\n<define-fault-tree name=\"F\">\n<define-gate name=\"G\">"
            "<xor><basic-event name=\"a\"/><basic-event name=\"b\"/></xor></define-gate>\n"
            "</define-fault-tree></opsa-mef>");
    EXPECT_EQ(refused.code, 2);
    EXPECT_EQ(
        refused.err,
        "zorvi-cli import: standard input: MEF 第 3 行：Zorvi 的事故树无法表示 <xor>（异或），"
        "未导入任何内容\n");
    EXPECT_FALSE(std::filesystem::exists(refusedOut));

    // An import format other than mef and a missing -o are both usage errors.
    EXPECT_EQ(run({"import", "json", "x", "-o", out}).code, 2);
    EXPECT_EQ(run({"import", "mef", kFixtures + "/cooling_system.xml"}).code, 2);
}

TEST(CliMef, ExportRefusesAGateMefCannotExpress) {
    QTemporaryDir dir;
    const std::string project =
        R"({"schemaVersion":1,"meta":{"name":"x"},"tree":{"topEventId":"T","nodes":{)"
        R"("T":{"kind":"top","id":"T","label":"","gate":{"type":"xor"},"children":["X1"]},)"
        R"("X1":{"kind":"basic","id":"X1","label":""}}},"layout":{}})";
    const std::string out = dir.filePath("out.xml").toStdString();
    const Outcome refused = run({"export", "mef", "-", "-o", out}, project);
    EXPECT_EQ(refused.code, 2);
    EXPECT_EQ(refused.err, "zorvi-cli export: standard input: 门 T 的类型 xor 无法写入 MEF\n");
    EXPECT_FALSE(std::filesystem::exists(out));
}

} // namespace
