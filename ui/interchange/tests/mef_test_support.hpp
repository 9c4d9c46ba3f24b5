#pragma once
// Helpers shared by the MEF tests: fixture files, importing with a fixed
// clock, and the analysis of a project as the desktop runs it.

#include "ui/analysis/engine_tree.hpp"
#include "ui/interchange/mef_import.hpp"
#include "zorvi/engine/analyze.hpp"
#include "zorvi/engine/json.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace zorvi::ui::mef::testing {

inline constexpr const char* kNow = "2026-12-16T08:00:00.000Z";

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << "cannot open " << path;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline ProjectResult importText(std::string_view text, std::string top = {}) {
    return importProject(text, ImportOptions{std::move(top), kNow, "导入"});
}

// The message of a refused import, or a note that it was accepted.
inline std::string refusalOf(std::string_view text) {
    auto result = importText(text);
    if (auto* message = std::get_if<std::string>(&result)) return *message;
    return "(imported)";
}

inline engine::AnalyzeResult analysisOf(const Project& project) {
    auto outcome = engine::analyze(toEngineTree(project));
    if (auto* errors = std::get_if<std::vector<engine::ValidationError>>(&outcome)) {
        ADD_FAILURE() << "the analysis refused: " << engine::to_json(*errors).dump();
        return {};
    }
    return std::get<engine::AnalyzeResult>(std::move(outcome));
}

// Same cut and path sets, same top probability. The event order may differ
// between the two projects, and with it the last bits of the probability.
inline void expectSameAnalysis(const engine::AnalyzeResult& a, const engine::AnalyzeResult& b) {
    EXPECT_EQ(a.min_cut_sets, b.min_cut_sets);
    EXPECT_EQ(a.min_path_sets, b.min_path_sets);
    ASSERT_EQ(a.quantitative.has_value(), b.quantitative.has_value());
    if (a.quantitative) {
        EXPECT_NEAR(a.quantitative->top_probability, b.quantitative->top_probability,
                    1e-13 * a.quantitative->top_probability);
    }
}

} // namespace zorvi::ui::mef::testing
