// The Aralia benchmark trees through MEF: every tree written by the exporter
// reads back as the same engine input, and the MEF files kept as fixtures
// (written by `zorvi-cli export mef` from the trees' projects) analyse like
// the JSON trees, with the reference cut-set counts.

#include "mef_test_support.hpp"
#include "ui/interchange/mef_export.hpp"
#include "ui/model/project_file.hpp"
#include "zorvi/engine/json.hpp"
#include "zorvi/engine/json_reading.hpp"

#include <algorithm>
#include <bit>
#include <filesystem>

namespace zorvi::ui::mef::testing {
namespace {

const std::string kAralia = ZORVI_ARALIA_DIR;
const std::string kFixtures = ZORVI_MEF_FIXTURES;

engine::Tree engineTree(const std::string& name) {
    return engine::tree_from_json(engine::read_json(readFile(kAralia + "/" + name + ".tree.json")));
}

// The project the editor would hold for an engine input: the top gate as the
// top event, every other gate an intermediate event, every event basic.
Project projectOf(const engine::Tree& tree) {
    Json nodes = Json::object();
    for (const engine::Gate& gate : tree.gates) {
        const auto kind = gate.gate.kind;
        Json type = kind == engine::GateKind::And  ? Json{{"type", "and"}}
                    : kind == engine::GateKind::Or ? Json{{"type", "or"}}
                                                   : Json{{"type", "vote"}, {"k", gate.gate.k}};
        nodes[gate.id] = Json{{"kind", gate.id == tree.top ? "top" : "intermediate"},
                              {"id", gate.id},
                              {"label", gate.id},
                              {"gate", std::move(type)},
                              {"children", gate.inputs}};
    }
    for (const engine::BasicEvent& event : tree.events) {
        Json node{{"kind", "basic"}, {"id", event.id}, {"label", event.id}};
        if (event.prob) node["prob"] = *event.prob;
        nodes[event.id] = std::move(node);
    }
    Json file{{"schemaVersion", 1},
              {"meta", {{"name", "aralia"}, {"createdAt", kNow}, {"updatedAt", kNow}}},
              {"tree", {{"topEventId", tree.top}, {"nodes", std::move(nodes)}}},
              {"layout", Json::object()}};
    return std::get<Project>(validateProject(std::move(file)));
}

// Gates and events in id order, so that two inputs of the same tree compare
// equal whatever order their files listed them in.
engine::Tree sorted(engine::Tree tree) {
    std::sort(tree.gates.begin(), tree.gates.end(),
              [](const auto& a, const auto& b) { return a.id < b.id; });
    std::sort(tree.events.begin(), tree.events.end(),
              [](const auto& a, const auto& b) { return a.id < b.id; });
    return tree;
}

std::vector<std::string> araliaNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(kAralia)) {
        const std::string file = entry.path().filename().string();
        if (file.ends_with(".tree.json")) names.push_back(file.substr(0, file.size() - 10));
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(MefAralia, EveryTreeReadsBackAsTheSameEngineInput) {
    const std::vector<std::string> names = araliaNames();
    ASSERT_GE(names.size(), 30u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const engine::Tree tree = engineTree(name);
        auto written = exportProject(projectOf(tree));
        ASSERT_TRUE(std::holds_alternative<std::string>(written));
        auto read = importText(std::get<std::string>(written));
        ASSERT_TRUE(std::holds_alternative<Project>(read)) << std::get<std::string>(read);
        EXPECT_EQ(sorted(toEngineTree(std::get<Project>(read))), sorted(tree));
    }
}

TEST(MefAralia, ExportedFilesAnalyseLikeTheJsonTrees) {
    const Json reference = engine::read_json(readFile(kAralia + "/reference.json"));
    for (const std::string name : {"chinese", "baobab2", "isp9603", "isp9605", "das9206"}) {
        SCOPED_TRACE(name);
        auto read = importText(readFile(kFixtures + "/aralia/" + name + ".xml"));
        ASSERT_TRUE(std::holds_alternative<Project>(read)) << std::get<std::string>(read);
        const engine::Tree fromMef = toEngineTree(std::get<Project>(read));
        const engine::Tree fromJson = engineTree(name);
        EXPECT_EQ(sorted(fromMef), sorted(fromJson));
        const engine::AnalyzeResult result = analysisOf(std::get<Project>(read));
        expectSameAnalysis(result, analysisOf(projectOf(fromJson)));
        EXPECT_EQ(result.min_cut_sets.size(), reference[name]["mcs"].get<std::size_t>());
    }
}

} // namespace
} // namespace zorvi::ui::mef::testing
