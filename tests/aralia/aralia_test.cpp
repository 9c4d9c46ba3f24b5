// The engine on the Aralia benchmark fault trees, one test per tree, against
// numbers measured with an independent analysis tool and an independent BDD
// script (fixtures/aralia/reference.json and importance/*.json). Counts and
// set lists are exact; probabilities agree to rounding.

#include "zorvi/engine/analyze.hpp"
#include "zorvi/engine/build.hpp"
#include "zorvi/engine/json.hpp"
#include "zorvi/engine/mcs.hpp"
#include "zorvi/engine/model.hpp"
#include "zorvi/engine/prob.hpp"

#include <QByteArray>
#include <QByteArrayView>
#include <QCryptographicHash>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace zorvi::engine {
namespace {

const std::string aralia_dir = ZORVI_ARALIA_DIR;

// No tool has solved this tree, so there is nothing to compare with.
const std::string unsolved_tree = "nus9601";

// Trees that take far longer than a unit test should (this test, RelWithDebInfo,
// measured on a busy two-core machine: edf9204 40-86 s, edfpa14o 72-173 s,
// edfpa14q 41-76 s, edfpa14b 14-27 s, edfpa14r 11-16 s). Nearly all of it is
// minsol on diagrams of millions of nodes before analyze reports the count.
// Set ZORVI_ARALIA_ALL=1 to run them too.
const std::set<std::string>& slow_trees() {
    static const std::set<std::string> slow = {"edf9204", "edfpa14b", "edfpa14o", "edfpa14q",
                                               "edfpa14r"};
    return slow;
}

Json read_json(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    return Json::parse(in);
}

const Json& reference() {
    static const Json ref = read_json(aralia_dir + "/reference.json");
    return ref;
}

std::vector<std::string> tree_names() {
    std::vector<std::string> names;
    for (const auto& item : reference().items()) names.push_back(item.key());
    return names;
}

std::optional<std::uint64_t> count_of(const Json& entry, const std::string& key) {
    if (!entry.contains(key) || entry.at(key).is_null()) return std::nullopt;
    return entry.at(key).get<std::uint64_t>();
}

// The peer tool's top probability where it finished, otherwise the BDD script's.
struct TopReference {
    double value;
    std::string source;
};

std::optional<TopReference> top_reference(const Json& entry) {
    if (!entry.at("p_top").is_null())
        return TopReference{entry.at("p_top").get<double>(), "peer tool"};
    const Json check = entry.value("pybdd_check", Json::object());
    if (check.contains("p_top") && !check.at("p_top").is_null())
        return TopReference{check.at("p_top").get<double>(), "BDD script"};
    return std::nullopt;
}

// The text the reference hashes were taken of: Python's
// json.dumps(sets, separators=(",", ":")). The identifiers are ASCII.
std::string python_compact_json(const SetList& sets) {
    std::string out = "[";
    for (std::size_t i = 0; i < sets.size(); ++i) {
        out += i ? ",[" : "[";
        for (std::size_t j = 0; j < sets[i].size(); ++j) {
            out += j ? ",\"" : "\"";
            for (const char ch : sets[i][j]) {
                const auto byte = static_cast<unsigned char>(ch);
                if (byte >= 0x80) throw std::runtime_error("non-ASCII identifier " + sets[i][j]);
                if (ch == '"' || ch == '\\') {
                    out += '\\';
                    out += ch;
                } else if (byte < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
                    out += escaped;
                } else {
                    out += ch;
                }
            }
            out += '"';
        }
        out += ']';
    }
    return out + "]";
}

std::string sha256_hex(const SetList& sets) {
    const std::string text = python_compact_json(sets);
    const QByteArray digest =
        QCryptographicHash::hash(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())),
                                 QCryptographicHash::Sha256);
    return digest.toHex().toStdString();
}

double relative_difference(double a, double b) {
    if (a == b) return 0.0;
    return std::fabs(a - b) / std::max(std::fabs(a), std::fabs(b));
}

void expect_rows(const std::vector<ImportanceRow>& actual, const Json& expected,
                 const std::string& measure) {
    ASSERT_EQ(actual.size(), expected.size()) << measure;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        const auto event = expected[i].at("event").get<std::string>();
        EXPECT_EQ(actual[i].event, event) << measure << " row " << i;
        // Values near 0 come out of a cancellation, so only an absolute bound is meaningful.
        EXPECT_NEAR(actual[i].value, expected[i].at("value").get<double>(), 1e-12)
            << measure << " of " << event;
    }
}

struct ImportanceLists {
    std::vector<ImportanceRow> birnbaum;
    std::vector<ImportanceRow> fussell_vesely;
    std::vector<ImportanceRow> structural;
};

// For trees where the engine stops at the set limit and so gives no
// importance, the same measures straight from the diagram.
ImportanceLists importance_from_diagram(const Compiled& c, const std::vector<double>& p) {
    const ProbabilityDiagram d(c.bdd, c.root);
    ProbabilityDiagram::Evaluation at_p = d.evaluate(p);
    ProbabilityDiagram::Evaluation at_half = d.evaluate(std::vector<double>(p.size(), 0.5));
    ImportanceLists lists;
    for (std::size_t i = 0; i < p.size(); ++i) {
        lists.birnbaum.push_back(ImportanceRow{c.names[i], birnbaum(at_p, i)});
        lists.fussell_vesely.push_back(ImportanceRow{c.names[i], fussell_vesely(at_p, i)});
        lists.structural.push_back(ImportanceRow{c.names[i], birnbaum(at_half, i)});
    }
    return lists;
}

class AraliaTree : public ::testing::TestWithParam<std::string> {};

TEST_P(AraliaTree, MatchesReference) {
    const std::string& name = GetParam();
    if (name == unsolved_tree) GTEST_SKIP() << "no reference answer: no tool has solved this tree";
    if (slow_trees().contains(name) && std::getenv("ZORVI_ARALIA_ALL") == nullptr)
        GTEST_SKIP() << "slow tree; set ZORVI_ARALIA_ALL=1 to run it";

    const Json& entry = reference().at(name);
    const Tree tree = tree_from_json(read_json(aralia_dir + "/" + name + ".tree.json"));
    ASSERT_TRUE(validate(tree).empty()) << to_json(validate(tree)).dump();
    std::vector<double> p;
    for (const BasicEvent& e : tree.events) {
        ASSERT_TRUE(e.prob.has_value()) << e.id;
        p.push_back(*e.prob);
    }

    // What analyze answers: a result, or one too_many_cut_sets with the exact count.
    const AnalyzeOutcome outcome = analyze(tree);
    const AnalyzeResult* result = std::get_if<AnalyzeResult>(&outcome);
    std::optional<std::uint64_t> reported_count;
    const Json& expect = entry.at("engine_expect");
    if (expect == "result") {
        ASSERT_NE(result, nullptr) << to_json(std::get<std::vector<ValidationError>>(outcome));
        ASSERT_TRUE(result->quantitative.has_value());
        EXPECT_TRUE(result->missing_prob_events.empty());
    } else {
        ASSERT_EQ(result, nullptr) << "expected too_many_cut_sets, got a result";
        const auto& errors = std::get<std::vector<ValidationError>>(outcome);
        const std::vector<ValidationError> expected_errors{
            error::TooManyCutSets{expect.at("too_many_cut_sets").get<std::uint64_t>()}};
        ASSERT_EQ(to_json(errors), to_json(expected_errors));
        reported_count = std::get<error::TooManyCutSets>(errors[0]).count;
    }

    Compiled c = build_bdd(tree);

    // Set counts from the diagrams. Above the limit analyze stops at the cut
    // sets and its reported count is that same minsol count, so it is compared
    // instead of being computed a second time.
    const std::optional<std::uint64_t> mcs = count_of(entry, "mcs");
    NodeIndex cuts = false_node;
    if (mcs && *mcs > max_listed_sets) {
        EXPECT_EQ(reported_count, mcs) << "cut sets";
    } else if (mcs) {
        cuts = minsol(c.bdd, c.root);
        EXPECT_EQ(count_sets(c.bdd, cuts), *mcs) << "cut sets";
    }

    std::optional<Compiled> d;
    NodeIndex paths = false_node;
    if (const auto mps = count_of(entry, "mps")) {
        d.emplace(build_bdd(dual(tree)));
        paths = minsol(d->bdd, d->root);
        EXPECT_EQ(count_sets(d->bdd, paths), *mps) << "path sets";
    }

    const double top = probability(c.bdd, c.root, p);
    if (const auto p_top = top_reference(entry)) {
        const double expected = p_top->value;
        EXPECT_LT(relative_difference(top, expected), 1e-9)
            << "top probability " << top << ", " << p_top->source << " " << expected;
        if (result) {
            EXPECT_LT(relative_difference(result->quantitative->top_probability, expected), 1e-9)
                << "analyze's top probability " << result->quantitative->top_probability;
        }
    }

    // The lists themselves, by hash: from analyze where it answers, otherwise
    // listed from the diagram when within the limit.
    if (entry.contains("mcs_sha256") && !entry.at("mcs_sha256").is_null()) {
        ASSERT_TRUE(mcs && *mcs <= max_listed_sets);
        const SetList sets =
            (result ? result->min_cut_sets : enumerate_sets(c.bdd, cuts, c.names)).to_list();
        EXPECT_EQ(sets.size(), *mcs);
        EXPECT_EQ(sha256_hex(sets), entry.at("mcs_sha256").get<std::string>()) << "cut sets";
    }
    if (entry.contains("mps_sha256") && !entry.at("mps_sha256").is_null()) {
        ASSERT_TRUE(d.has_value());
        const SetList sets =
            (result ? result->min_path_sets : enumerate_sets(d->bdd, paths, d->names)).to_list();
        EXPECT_EQ(sha256_hex(sets), entry.at("mps_sha256").get<std::string>()) << "path sets";
    }

    if (entry.contains("importance_file") && !entry.at("importance_file").is_null()) {
        const Json importance =
            read_json(aralia_dir + "/" + entry.at("importance_file").get<std::string>());
        const ImportanceLists lists = result ? ImportanceLists{result->quantitative->birnbaum,
                                                               result->quantitative->fussell_vesely,
                                                               result->structural_importance}
                                             : importance_from_diagram(c, p);
        expect_rows(lists.birnbaum, importance.at("birnbaum"), "Birnbaum");
        expect_rows(lists.fussell_vesely, importance.at("fussell_vesely"), "Fussell-Vesely");
        expect_rows(lists.structural, importance.at("structural_importance"), "structural");
    }
}

INSTANTIATE_TEST_SUITE_P(Aralia, AraliaTree, ::testing::ValuesIn(tree_names()),
                         [](const ::testing::TestParamInfo<std::string>& tree) {
                             return tree.param;
                         });

} // namespace
} // namespace zorvi::engine
