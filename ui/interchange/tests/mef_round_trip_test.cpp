// Random projects written as MEF and read back: the same nodes, field for
// field and probabilities to the bit, and the same analysis.

#include "mef_test_support.hpp"
#include "ui/interchange/mef_export.hpp"
#include "ui/model/project_file.hpp"

#include <array>
#include <bit>
#include <cstdint>
#include <random>

namespace zorvi::ui::mef::testing {
namespace {

// Builds random projects from a seed, writes each as MEF, reads it back and expects the same nodes
// and the same analysis. make first draws the gates, the leaves and who feeds whom, then turns
// these lists into node JSON and has it validated. All draws come from one engine, so the seed in
// a failure's trace repeats the project, though only with the same standard library, as
// distributions may differ between them. The id lists are appended to and not cleared, so an
// object is good for a single make.
class RandomProject {
public:
    explicit RandomProject(std::uint64_t seed)
        : random_(seed) {}

    Project make() {
        const std::size_t gates = 1 + below(12);
        const std::size_t leaves = 1 + below(16);
        for (std::size_t g = 0; g < gates; ++g) gateIds_.push_back(g == 0 ? "T" : idFor("M", g));
        children_.assign(gates, {});
        // Every gate hangs under an earlier one, so the top reaches it and
        // nothing loops; some get a second parent and are shared.
        for (std::size_t g = 1; g < gates; ++g) {
            children_[below(g)].push_back(gateIds_[g]);
            if (below(5) == 0) children_[below(g)].push_back(gateIds_[g]);
        }
        static constexpr std::array<const char*, 3> kKinds{"basic", "undeveloped", "conditional"};
        static constexpr std::array<const char*, 3> kPrefixes{"X", "D", "C"};
        for (std::size_t l = 0; l < leaves; ++l) {
            // One draw picks both the kind and the prefix, so the two arrays must stay in step.
            const std::size_t kind = below(3);
            leafKinds_.push_back(kKinds[kind]);
            leafIds_.push_back(idFor(kPrefixes[kind], l + 1));
            children_[below(gates)].push_back(leafIds_.back());
            if (below(4) == 0) children_[below(gates)].push_back(leafIds_.back());
        }
        // The exporter refuses a gate without inputs, so an empty one is given a leaf.
        for (std::size_t g = 0; g < gates; ++g)
            if (children_[g].empty()) children_[g].push_back(leafIds_[below(leaves)]);

        Json nodes = Json::object();
        for (std::size_t g = 0; g < gates; ++g) {
            // Inhibit gates and conditions are left out, since they come back as and gates and
            // would not match. k lies between 1 and the number of inputs, the range the importer
            // accepts; an input listed twice counts twice.
            const std::size_t type = below(3);
            Json gate = type == 0   ? Json{{"type", "and"}}
                        : type == 1 ? Json{{"type", "or"}}
                                    : Json{{"type", "vote"}, {"k", 1 + below(children_[g].size())}};
            nodes[gateIds_[g]] = Json{{"kind", g == 0 ? "top" : "intermediate"},
                                      {"id", gateIds_[g]},
                                      {"label", label()},
                                      {"gate", std::move(gate)},
                                      {"children", children_[g]}};
        }
        for (std::size_t l = 0; l < leaves; ++l) {
            Json leaf{{"kind", leafKinds_[l]}, {"id", leafIds_[l]}, {"label", label()}};
            if (auto p = probability()) leaf["prob"] = *p;
            nodes[leafIds_[l]] = std::move(leaf);
        }
        Json file{{"schemaVersion", 1},
                  {"meta", {{"name", label()}, {"createdAt", kNow}, {"updatedAt", kNow}}},
                  {"tree", {{"topEventId", "T"}, {"nodes", std::move(nodes)}}},
                  {"layout", Json::object()}};
        return std::get<Project>(validateProject(std::move(file)));
    }

private:
    // bound must be at least 1: with 0, bound - 1 would wrap round to the largest size_t.
    std::size_t below(std::size_t bound) {
        return std::uniform_int_distribution<std::size_t>(0, bound - 1)(random_);
    }

    // Mostly the ids the editor makes; now and then one that is no MEF name.
    std::string idFor(const char* prefix, std::size_t number) {
        static constexpr std::array<const char*, 5> kOdd{"泵 ", "1st-", "a.b", "x y ", "-"};
        if (below(6) == 0) return kOdd[below(kOdd.size())] + std::to_string(number) + prefix;
        return prefix + std::to_string(number);
    }

    // The carriage return needs a character reference to survive, because an XML parser reads a
    // bare one as a newline.
    std::string label() {
        static constexpr std::array<const char*, 6> kLabels{
            "", "冷却泵失效", "<A> & \"B\" 'c'", "两行\n\t缩进\r回车", "]]> --> <!-- ", "Valve 3"};
        return kLabels[below(kLabels.size())];
    }

    // Any double in 0..1 by its bits, the two ends, a tiny one, or none.
    std::optional<double> probability() {
        switch (below(6)) {
        case 0:
            return std::nullopt;
        case 1:
            return below(2) == 0 ? 0.0 : 1.0;
        case 2:
            return std::bit_cast<double>(std::uint64_t{1} + below(1000)); // subnormal
        default: {
            // Non-negative doubles sort like their bit patterns, so a remainder below the bits of
            // 1.0 is a number from 0 up to but not including 1. Exponents come up about equally
            // often, so most values are tiny and only about one in a thousand reaches 0.5.
            const std::uint64_t bits = random_() % std::bit_cast<std::uint64_t>(1.0);
            return std::bit_cast<double>(bits);
        }
        }
    }

    std::mt19937_64 random_;
    std::vector<std::string> gateIds_;
    std::vector<std::string> leafIds_;
    std::vector<const char*> leafKinds_;
    std::vector<std::vector<std::string>> children_;
};

TEST(MefRoundTrip, RandomProjectsComeBackNodeForNodeWithTheSameAnalysis) {
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const Project project = RandomProject(seed).make();
        auto written = exportProject(project);
        ASSERT_TRUE(std::holds_alternative<std::string>(written));
        auto read = importText(std::get<std::string>(written));
        ASSERT_TRUE(std::holds_alternative<Project>(read)) << std::get<std::string>(read);
        const Project& back = std::get<Project>(read);

        EXPECT_EQ(back.topEventId, project.topEventId);
        EXPECT_EQ(back.meta["name"], project.meta["name"]);
        // With equal counts, finding each original id below also means that nothing was added.
        ASSERT_EQ(back.nodes.size(), project.nodes.size());
        for (const Node& node : project.nodes) {
            const Node* other = back.nodes.find(node.id());
            ASSERT_NE(other, nullptr) << node.id();
            EXPECT_EQ(other->json(), node.json());
            if (node.prob()) {
                // Bits are compared because == would not tell 0.0 from -0.0.
                EXPECT_EQ(std::bit_cast<std::uint64_t>(*other->prob()),
                          std::bit_cast<std::uint64_t>(*node.prob()));
            }
        }
        expectSameAnalysis(analysisOf(back), analysisOf(project));
    }
}

} // namespace
} // namespace zorvi::ui::mef::testing
