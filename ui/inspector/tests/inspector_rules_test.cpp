// What the inspector commits for what the user enters: the k editor's rule,
// the gate type choice and the probability field.
#include "ui/inspector/inspector_view.hpp"
#include "ui/inspector/tests/inspector_fixture.hpp"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPushButton>
#include <optional>

namespace zorvi::ui::testing {
namespace {

// ---- k editor of a vote gate with three inputs ----

struct TypedK {
    const char* typed;
    std::string stored; // the gate afterwards
    const char* shown;  // the field afterwards
};

void PrintTo(const TypedK& c, std::ostream* out) {
    *out << '"' << c.typed << '"';
}

class VoteKTypingTest : public InspectorTest, public ::testing::WithParamInterface<TypedK> {};

TEST_P(VoteKTypingTest, CommitsTheClampedValue) {
    start({"T vote2 X1 X2 X3", "X1", "X2", "X3"}, {"T"});
    auto& field = widget<QLineEdit>("inspectorVoteKField");

    retype(field, QString::fromUtf8(GetParam().typed));

    EXPECT_EQ(node("T"), GetParam().stored);
    EXPECT_EQ(field.text().toStdString(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Table, VoteKTypingTest,
    ::testing::Values(TypedK{"7", "T vote3 X1 X2 X3", "3"}, TypedK{"0", "T vote1 X1 X2 X3", "1"},
                      // Unfinished text waits for the next key.
                      TypedK{"", "T vote1 X1 X2 X3", ""}, TypedK{"3", "T vote3 X1 X2 X3", "3"},
                      TypedK{"-4", "T vote1 X1 X2 X3", "1"}, TypedK{"2x", "T vote2 X1 X2 X3", "2"},
                      TypedK{"x", "T vote1 X1 X2 X3", "x"}));

TEST_F(InspectorTest, LeavingUnfinishedKTextShowsK) {
    start({"T vote3 X1 X2 X3", "X1", "X2", "X3"}, {"T"});
    auto& field = widget<QLineEdit>("inspectorVoteKField");

    retype(field, "-");
    QTest::keyClick(&field, Qt::Key_Return);

    EXPECT_EQ(field.text(), "1");
    EXPECT_EQ(node("T"), "T vote1 X1 X2 X3");
}

struct StepCase {
    std::string gate;
    bool upEnabled;
    bool downEnabled;
    std::string total;
};

void PrintTo(const StepCase& c, std::ostream* out) {
    *out << c.gate;
}

class VoteKStepTest : public InspectorTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(VoteKStepTest, ArrowsStopAtTheLimits) {
    start({GetParam().gate, "X1", "X2", "X3", "C1"}, {"T"});

    EXPECT_EQ(widget<QPushButton>("inspectorVoteKUp").isEnabled(), GetParam().upEnabled);
    EXPECT_EQ(widget<QPushButton>("inspectorVoteKDown").isEnabled(), GetParam().downEnabled);
    EXPECT_EQ(text("inspectorVoteKTotal"), GetParam().total);
}

INSTANTIATE_TEST_SUITE_P(Table, VoteKStepTest,
                         ::testing::Values(StepCase{"T vote2 X1 X2 X3", true, true, "/ 3"},
                                           StepCase{"T vote3 X1 X2 X3", false, true, "/ 3"},
                                           StepCase{"T vote1 X1 X2 X3", true, false, "/ 3"},
                                           // The condition is not one of the n inputs.
                                           StepCase{"T vote2 X1 X2 +C1", false, true, "/ 2"},
                                           // Without k the editor starts from 2.
                                           StepCase{"T vote X1 X2 X3", true, true, "/ 3"}));

// ---- gate type ----

struct GateChoice {
    std::string before;
    int choice; // 0 与门, 1 或门, 2 表决门
    std::string after;
};

void PrintTo(const GateChoice& c, std::ostream* out) {
    *out << c.before << " -> " << c.choice;
}

class GateChoiceTest : public InspectorTest, public ::testing::WithParamInterface<GateChoice> {};

TEST_P(GateChoiceTest, CommitsTheGate) {
    start({GetParam().before, "X1", "X2", "X3", "C1"}, {"T"});
    auto& box = widget<QComboBox>("inspectorGateType");
    box.showPopup();
    QAbstractItemView* list = box.view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(GetParam().choice, 0)).center());

    EXPECT_EQ(node("T"), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Table, GateChoiceTest,
                         ::testing::Values(
                             // The proposed 2 is clamped by the commit to the one child.
                             GateChoice{"T or X1", 2, "T vote1 X1"},
                             GateChoice{"T or X1 X2 X3", 2, "T vote2 X1 X2 X3"},
                             // The commit counts the condition among the children.
                             GateChoice{"T or X1 +C1", 2, "T vote2 X1 +C1"},
                             GateChoice{"T vote3 X1 X2 X3", 0, "T and X1 X2 X3"},
                             GateChoice{"T inhibit X1 X2", 1, "T or X1 X2"}));

// ---- probability ----

struct ProbCase {
    const char* typed;
    std::string stored; // the event afterwards
};

void PrintTo(const ProbCase& c, std::ostream* out) {
    *out << '"' << c.typed << '"';
}

class ProbabilityFieldTest : public InspectorTest,
                             public ::testing::WithParamInterface<ProbCase> {};

TEST_P(ProbabilityFieldTest, CommitsWhatTheTextReads) {
    start({"T or X1", "X1 0.3"}, {"T", "X1"});
    auto& field = widget<QLineEdit>("inspectorProb");
    ASSERT_EQ(field.text(), "0.3");

    retype(field, QString::fromUtf8(GetParam().typed));

    EXPECT_EQ(node("X1"), GetParam().stored);
    // The field keeps what was typed, even when it reads as no number.
    EXPECT_EQ(field.text(), QString::fromUtf8(GetParam().typed));
}

INSTANTIATE_TEST_SUITE_P(Table, ProbabilityFieldTest,
                         ::testing::Values(ProbCase{"0.5", "X1 0.5"}, ProbCase{"abc", "X1"},
                                           ProbCase{"1e-4", "X1 0.0001"},
                                           // No range check here: the analysis reports it.
                                           ProbCase{"2", "X1 2"}, ProbCase{" 0.25 ", "X1 0.25"},
                                           ProbCase{"", "X1"}, ProbCase{"1e", "X1"}));

// The field shows what is wrong with its text where the user types.
TEST_F(InspectorTest, ProbabilityHintFollowsTheFieldText) {
    start({"T or X1", "X1 0.3"}, {"T", "X1"});
    auto& field = widget<QLineEdit>("inspectorProb");
    EXPECT_FALSE(shows("inspectorProbHint"));

    retype(field, "abc");
    EXPECT_EQ(text("inspectorProbHint"), "不是数字，已清空概率");
    EXPECT_TRUE(field.property("warning").toBool());
    EXPECT_EQ(node("X1"), "X1");

    retype(field, "1.5");
    EXPECT_EQ(text("inspectorProbHint"), "须为 0~1，计算与保存会失败");
    EXPECT_EQ(node("X1"), "X1 1.5"); // committed all the same

    // A change made elsewhere rewrites the field, and the hint goes with the bad text.
    store->setProb("X1", 0.25);
    EXPECT_EQ(field.text(), "0.25");
    EXPECT_FALSE(shows("inspectorProbHint"));
    EXPECT_FALSE(field.property("warning").toBool());
}

TEST(ProbabilityHint, NamesTextThatIsNoNumberOrOutsideZeroToOne) {
    const std::string notANumber = "不是数字，已清空概率";
    const std::string outOfRange = "须为 0~1，计算与保存会失败";
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"", std::nullopt},
        {"  ", std::nullopt}, // empty after trimming: the probability is
                              // simply not set
        {"0", std::nullopt},
        {"1", std::nullopt},
        {" 0.25 ", std::nullopt},
        {"1e-4", std::nullopt},
        {"1e-400", std::nullopt}, // reads as 0
        {"abc", notANumber},
        {"1e", notANumber},
        {"0,5", notANumber},
        {"1e400", notANumber}, // not finite: cleared like any other non-number
        {"1.5", outOfRange},
        {"-0.1", outOfRange},
        {"2", outOfRange},
    };
    for (const auto& [text, expected] : cases) {
        const auto hint = probabilityHint(text);
        EXPECT_EQ(hint ? std::optional<std::string>(*hint) : std::nullopt, expected)
            << '"' << text << '"';
    }
}

// The reading of the text itself, for forms that are awkward to type.
TEST(ProbabilityFromInput, ReadsOneFiniteDecimalOrExponentNumber) {
    const std::vector<std::pair<std::string, std::optional<double>>> cases = {
        {".5", 0.5},
        {"5.", 5.0},
        {"+1e-4", 1e-4},
        {"1E3", 1000.0},
        {"-0.1", -0.1},
        {"\u30000.5\u00A0", 0.5},
        {"1e-400", 0.0}, // too small to hold: zero, as any number reader gives
        {"1e400", std::nullopt},
        {"Infinity", std::nullopt},
        {"nan", std::nullopt},
        {"0x10", std::nullopt},
        {"1,5", std::nullopt},
        {"0.5 0.6", std::nullopt},
        {"e5", std::nullopt},
        {".", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(probabilityFromInput(text), expected) << '"' << text << '"';
}

} // namespace
} // namespace zorvi::ui::testing
