// The results panel driven as a user would: tabs, tables, editing, states,
// collapsing and resizing, on results from the real engine.
#include "tests/support/store_fixture.hpp"
#include "ui/ai/trace/assistant_trace.hpp"
#include "ui/results/cell_layout.hpp"
#include "ui/results/event_list_model.hpp"
#include "ui/results/results_panel.hpp"
#include "ui/results/table_roles.hpp"
#include "ui/stores/view_store.hpp"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <algorithm>

namespace zorvi::ui::testing {
namespace {

// OR of X3 and an AND of X1, X2: cut sets {X3} (0.01) and {X1, X2} (0.02).
const std::vector<std::string> kWorked{"T or M1 X3", "M1 and X1 X2", "X1 [泵] 0.1", "X2 0.2",
                                       "X3 0.01"};

// Shows a real panel over the fixture's store. Store changes reach the widgets through a posted
// refresh, so a test changes the store, calls settle and then looks at the widgets; openDoc,
// computeActive and commitEdit already include that step.
class ResultsPanelTest : public StoreTest {
protected:
    // The order of these members matters: views is built from viewStorage, and the panel, which
    // receives views and trace by reference, is declared last so that it is destroyed first.
    MemoryKeyValueStore viewStorage;
    ViewStore views{viewStorage};
    ai::AssistantTrace trace;
    std::unique_ptr<ResultsPanel> panel;

    void SetUp() override {
        panel = std::make_unique<ResultsPanel>(*store, views, trace);
        // A fixed width keeps the column checks repeatable, while the height stays what the panel
        // chose, since a later test compares it with the default.
        panel->resize(900, panel->height());
        panel->show();
        // Later checks use isVisible and mouse clicks, and isVisible is false for a child as long
        // as its window is hidden.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    }

    // Runs the panel's pending refresh (and nothing else).
    void settle() { QCoreApplication::sendPostedEvents(panel.get(), QEvent::MetaCall); }
    // A line edit hands its text over from a queued call after Enter.
    void commitEdit() {
        // The null receiver delivers the queued calls of all objects, since the text is not handed
        // over by a call to the panel itself. Only after that has the store changed, and settle
        // can then run the refresh which that change posted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        settle();
    }

    // Writes the project into the tab that newTab has just made active, and returns its id so that
    // a test can come back to this document later. No analysis is started, so the panel shows its
    // hint until computeActive runs.
    std::string openDoc(const std::vector<std::string>& lines) {
        store->newTab();
        store->applyAgentProject(store->activeId(), doc(lines));
        settle();
        return store->activeId();
    }
    // Waits for the run to end before settling; in the other order the refresh could still show
    // the page of a running analysis.
    void computeActive() {
        wait(store->compute());
        settle();
    }

    // Finds a widget by object name and type. A wrong name or a wrong type throws with the name in
    // the message, where a null pointer would crash at its first use.
    template <typename T> T* child(const char* name) const {
        T* found = panel->findChild<T*>(QString::fromLatin1(name));
        if (!found) throw std::logic_error(std::string("no ") + name);
        return found;
    }
    void clickTab(const char* name) { QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton); }
    QWidget* shownPage() const {
        // Asks the stack inside the body for its current page, so a test can compare pages by
        // pointer even while the panel is collapsed.
        return child<QWidget>("results-body")->findChild<QStackedWidget*>()->currentWidget();
    }
    static std::string text(const QLabel* label) { return label->text().toStdString(); }

    // Every cell's display text, row by row, with the header first.
    static std::vector<std::vector<std::string>> cells(const QTableView* view) {
        const QAbstractItemModel* model = view->model();
        // Starts with one empty row for the header, so data row r of the model ends up at index r
        // + 1 and cells(view).at(1) is the first set or event.
        std::vector<std::vector<std::string>> out(1);
        for (int c = 0; c < model->columnCount(); ++c)
            out[0].push_back(model->headerData(c, Qt::Horizontal).toString().toStdString());
        for (int r = 0; r < model->rowCount(); ++r) {
            out.emplace_back();
            for (int c = 0; c < model->columnCount(); ++c)
                out.back().push_back(model->index(r, c).data().toString().toStdString());
        }
        return out;
    }
    // Reads the mark from the model rather than from the painted header. A column without a mark
    // gives an empty string, because an invalid QVariant converts to one.
    static std::string sortMark(const QTableView* view, int column) {
        return view->model()
            ->headerData(column, Qt::Horizontal, table_roles::SortMark)
            .toString()
            .toStdString();
    }
    static void clickHeader(QTableView* view, int column) {
        QHeaderView* header = view->horizontalHeader();
        // The middle of the section keeps the click away from its edges, where a header may take
        // it for a resize. The position is relative to the viewport, so the column has to be
        // scrolled into view.
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }
    static void clickCell(QTableView* view, int row, int column) {
        // Clicks 8 pixels in from the left edge at half height, which hits an inline field when
        // the cell has one. The row must be in view, as visualRect gives viewport coordinates.
        const QRect cell = view->visualRect(view->model()->index(row, column));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          cell.topLeft() + QPoint(8, cell.height() / 2));
    }
    // The event-list row showing `id`.
    int eventRow(const std::string& id) const {
        // The cast relies on the table using EventListModel directly, with no proxy in between.
        // Rows move when the sort or a probability changes, so callers look the row up again
        // before each click instead of keeping it.
        const auto* model =
            static_cast<const EventListModel*>(child<QTableView>("results-events")->model());
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->idAt(r) == id) return r;
        throw std::logic_error("no row " + id);
    }
};

// Depends on timing, so it accepts two outcomes: the button appears and cancels the run, or the
// run ends first and the test is skipped rather than failed.
TEST_F(ResultsPanelTest, ALongAnalysisOffersToCancel) {
    openDoc(wideVoteLines(8, 60));
    auto running = store->compute();
    settle();
    auto* cancel = child<QPushButton>("results-cancel-compute");
    // Not at once: most analyses end before it would be readable.
    EXPECT_FALSE(cancel->isVisible());
    // Waiting here runs the event loop, which lets a delayed button appear; settle alone delivers
    // just the panel's posted calls. The second condition ends the wait early when there is
    // nothing left to cancel.
    QTRY_VERIFY_WITH_TIMEOUT(cancel->isVisible() || running.isFinished(), 5000);
    if (running.isFinished()) GTEST_SKIP() << "the analysis ended before the button showed";
    QTest::mouseClick(cancel, Qt::LeftButton);
    // The cancelled run still has to finish before the panel can report it, so the message is
    // checked only after this wait and another refresh.
    wait(running);
    settle();
    EXPECT_EQ(text(child<QLabel>("results-error")), "计算已取消");
}

// Walks one panel through its pages in order: hint, computing, result, computing again, errors,
// and back to the hint after an edit. Each step starts from the state the step before it left.
TEST_F(ResultsPanelTest, StatesBeforeDuringAndAfterAnAnalysis) {
    auto* message = child<QLabel>("results-message");
    EXPECT_EQ(shownPage(), message);
    EXPECT_EQ(text(message), "点击『计算』运行分析");

    auto* computing = child<QWidget>("results-computing");
    openDoc(kWorked);
    auto running = store->compute();
    // The analysis may already be done in the background at this point, but the test has not yet
    // waited for it, so this refresh should show the computing page.
    settle();
    EXPECT_EQ(shownPage(), computing);
    EXPECT_EQ(text(computing->findChild<QLabel*>()), "计算中…");
    wait(running);
    settle();
    EXPECT_NE(shownPage(), computing);

    // Another run keeps the result but shows that it is running.
    running = store->compute();
    settle();
    EXPECT_EQ(shownPage(), computing);
    // No settle is needed after this wait, because openDoc below runs the refresh itself.
    wait(running);

    // Two faults in one tree, to see both listed on separate lines: M1 has no inputs, and the
    // probability 2 of X1 lies above 1.
    openDoc({"T or M1 X1", "M1 and", "X1 2"});
    computeActive();
    EXPECT_EQ(text(child<QLabel>("results-error")), "门 M1 无输入\n事件 X1 概率非法（须为 0~1）");
    EXPECT_TRUE(child<QLabel>("results-error")->isVisible());

    // The event list does not depend on the analysis.
    clickTab("results-tab-events");
    EXPECT_TRUE(child<QTableView>("results-events")->isVisible());
    // An edit clears the error: back to the hint.
    clickTab("results-tab-overview");
    store->setProb("X1", 0.5);
    settle();
    EXPECT_EQ(shownPage(), message);
    EXPECT_EQ(text(message), "点击『计算』运行分析");
}

TEST_F(ResultsPanelTest, OverviewOfTheWorkedTree) {
    openDoc(kWorked);
    computeActive();
    // The cut sets {X3} and {X1, X2} share no event, so the top probability is 1 − (1 − 0.01) × (1
    // − 0.02) = 1 − 0.9702 = 0.0298.
    EXPECT_EQ(text(child<QLabel>("results-top-probability")), "2.98×10⁻²");
    EXPECT_EQ(text(child<QLabel>("results-cut-count")),
              "最小割集数 <b>2</b><span style=\"color:#45536A\">（1 阶 ×1，2 阶 ×1）</span>");
    EXPECT_EQ(text(child<QLabel>("results-path-count")), "最小径集数 <b>2</b>");
    EXPECT_FALSE(child<QLabel>("results-missing")->isVisible());

    // X10 and X2 have no probability, so the top value gives way to a note. The gate names X10
    // first, yet the list below must end with X2 before X10, which shows the natural order at
    // work.
    openDoc({"T and X10 X2 X1", "X10", "X2", "X1 0.5"});
    computeActive();
    EXPECT_EQ(text(child<QLabel>("results-top-probability")), "—（有基本事件未设概率）");
    auto* missing = child<QLabel>("results-missing");
    EXPECT_TRUE(missing->isVisible());
    EXPECT_TRUE(missing->text().startsWith("2 个基本事件未设概率，概率/重要度不可用："));
    EXPECT_TRUE(missing->text().endsWith("X<sub>2</sub> X<sub>10</sub></span>")) << text(missing);
}

TEST_F(ResultsPanelTest, CutAndPathSetTables) {
    openDoc(kWorked);
    computeActive();
    clickTab("results-tab-cut-sets");
    auto* cutSets = child<QTableView>("results-cut-sets");
    ASSERT_TRUE(cutSets->isVisible());
    // By falling probability, not in the engine's order (smallest sets first).
    EXPECT_EQ(cells(cutSets),
              (std::vector<std::vector<std::string>>{{"#", "最小割集", "阶", "发生概率"},
                                                     {"1", "X1 · X2", "2", "2.00×10⁻²"},
                                                     {"2", "X3", "1", "1.00×10⁻²"}}));
    // Column 1 holds the members. Its Ids role gives the separate ids that the cell painter draws,
    // while the display text above has them already joined by the separator.
    const QModelIndex members = cutSets->model()->index(0, 1);
    EXPECT_EQ(members.data(table_roles::Ids).toStringList(), (QStringList{"X1", "X2"}));
    EXPECT_EQ(cutSets->model()->index(0, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignVCenter);

    clickTab("results-tab-path-sets");
    // A path set needs X3 together with one input of the AND gate, hence {X1, X3} and {X2, X3}.
    // The header has three titles, since path sets get no probability column even when the result
    // has probabilities.
    EXPECT_EQ(cells(child<QTableView>("results-path-sets")),
              (std::vector<std::vector<std::string>>{
                  {"#", "最小径集", "阶"}, {"1", "X1 · X3", "2"}, {"2", "X2 · X3", "2"}}));

    // Without probabilities: no probability column, the engine's order, ids in
    // natural order inside a set.
    openDoc({"T or M1 X3", "M1 and X10 X2", "X10", "X2", "X3"});
    computeActive();
    clickTab("results-tab-cut-sets");
    // The same table widget now shows the new document with three columns instead of four, so this
    // also covers a column count that shrinks on a model reset.
    EXPECT_EQ(cells(cutSets),
              (std::vector<std::vector<std::string>>{
                  {"#", "最小割集", "阶"}, {"1", "X3", "1"}, {"2", "X2 · X10", "2"}}));
}

TEST_F(ResultsPanelTest, ImportanceValuesAndHeaderSorting) {
    // For this OR the top probability is 1 − 0.9 × 0.8 = 0.28. Birnbaum for X1 is 1 − 0.2 = 0.8
    // and for X2 is 1 − 0.1 = 0.9. The last column matches probability × Birnbaum / top: 0.1 × 0.8
    // / 0.28 = 0.286 and 0.2 × 0.9 / 0.28 = 0.643.
    openDoc({"T or X1 X2", "X1 0.1", "X2 0.2"});
    computeActive();
    clickTab("results-tab-importance");
    auto* table = child<QTableView>("results-importance");
    // Equal structural values keep the engine's order under the initial sort.
    EXPECT_EQ(cells(table), (std::vector<std::vector<std::string>>{
                                {"事件", "结构重要度", "Birnbaum", "Fussell-Vesely"},
                                {"X1", "0.500", "0.800", "0.286"},
                                {"X2", "0.500", "0.900", "0.643"}}));
    EXPECT_EQ(sortMark(table, 1), "▼");

    struct Click {
        int column;
        std::vector<std::string> events;
        std::string mark;
    };
    // The clicks build on each other, so their order matters: a second click on one column flips
    // the direction, and a click on another column starts with that column's own first direction.
    const Click clicks[] = {
        {2, {"X2", "X1"}, "▼"}, // a value column starts descending
        {2, {"X1", "X2"}, "▲"}, // the same column flips
        {0, {"X1", "X2"}, "▲"}, // the event column starts ascending
        {0, {"X2", "X1"}, "▼"},
    };
    for (const Click& click : clicks) {
        clickHeader(table, click.column);
        std::vector<std::string> events;
        for (int r = 0; r < table->model()->rowCount(); ++r)
            events.push_back(table->model()->index(r, 0).data().toString().toStdString());
        EXPECT_EQ(events, click.events) << click.column;
        EXPECT_EQ(sortMark(table, click.column), click.mark);
    }
    // Opening the tab again starts from the initial sort.
    clickTab("results-tab-overview");
    clickTab("results-tab-importance");
    EXPECT_EQ(sortMark(table, 1), "▼");
    EXPECT_EQ(sortMark(table, 0), "");

    // Structural importance depends on the shape of the tree alone, so X1 keeps 0.500 without a
    // probability, while the two measures that need one show a dash.
    openDoc({"T or X1 X2", "X1", "X2 0.2"});
    computeActive();
    EXPECT_EQ(cells(table).at(1), (std::vector<std::string>{"X1", "0.500", "—", "—"}));
}

TEST_F(ResultsPanelTest, EventListColumnsAndFormats) {
    // X2 feeds both T and M1, so it counts two references and is marked as shared; C1 is used
    // nowhere and counts none. No analysis is run, because the event list reads the document
    // itself.
    openDoc({"T or M1 X2", "M1 and X2 D1", "X2 [泵] 0.25", "D1", "C1 1e-7"});
    clickTab("results-tab-events");
    auto* table = child<QTableView>("results-events");
    EXPECT_EQ(cells(table),
              (std::vector<std::vector<std::string>>{{"编号", "名称", "类型", "概率", "引用"},
                                                     {"C1", "C1", "条件事件", "1e-7", "0"},
                                                     {"D1", "D1", "未展开事件", "", "1"},
                                                     {"M1", "M1", "中间事件", "—", "1"},
                                                     {"T", "T", "顶事件", "—", "0"},
                                                     {"X2", "泵", "基本事件", "0.25", "2"}}));
    EXPECT_EQ(sortMark(table, 0), " ▲");
    const QAbstractItemModel* model = table->model();
    const auto at = [&](int row, int column, int role) {
        return model->index(row, column).data(role);
    };
    // Rows are in id order here, so row 0 is C1, 1 is D1, 2 is M1, 3 is T and 4 is X2. The fixed
    // row numbers below hold only until the header is clicked.
    EXPECT_EQ(at(4, 0, table_roles::Badge).toString(), "共享");
    EXPECT_EQ(at(4, 0, table_roles::BadgeToolTip).toString(), "被 2 处引用（共享事件）");
    EXPECT_FALSE(at(1, 0, table_roles::Badge).isValid());
    // An event without a probability has an empty display text and a placeholder, so the hint
    // never becomes part of the value being edited. A gate shows a dash instead and, as checked
    // below, cannot be edited.
    EXPECT_EQ(at(1, 3, table_roles::Placeholder).toString(), "未填");
    EXPECT_EQ(at(1, 3, Qt::ForegroundRole).value<QColor>(), QColor("#D97E0F"));
    EXPECT_EQ(at(4, 4, Qt::ForegroundRole).value<QColor>(), QColor("#C2338B"));
    EXPECT_EQ(at(3, 4, Qt::ForegroundRole).value<QColor>(), QColor("#8593A8"));
    EXPECT_EQ(at(0, 2, Qt::ToolTipRole).toString(), "点击定位到画布");
    EXPECT_TRUE(model->flags(model->index(1, 3)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model->flags(model->index(2, 3)) & Qt::ItemIsEditable);

    // Ascending by probability puts C1 with 1e-7 ahead of X2 with 0.25; the rows without a value
    // follow both.
    clickHeader(table, 3);
    EXPECT_EQ(sortMark(table, 3), " ▲");
    EXPECT_EQ(model->index(0, 0).data().toString(), "C1");
    EXPECT_EQ(model->index(4, 0).data().toString(), "T"); // no probability: last

    // Returning to the tab resets the sort.
    clickTab("results-tab-overview");
    clickTab("results-tab-events");
    EXPECT_EQ(sortMark(table, 0), " ▲");

    openDoc({});
    clickTab("results-tab-events");
    EXPECT_TRUE(child<QLabel>("results-events-empty")->isVisible());
    EXPECT_EQ(text(child<QLabel>("results-events-empty")), "暂无事件");
}

// The value columns are right-aligned under left-aligned titles, so a column
// wider than its title and its widest value puts the numbers far from their
// title. Each must show both in full, end within a few digits of the title,
// and leave the rest of a wide panel empty instead of stretching.
TEST_F(ResultsPanelTest, ValueColumnsStayWithTheirTitles) {
    // Wide enough that columns which stretched with the panel would fail the slack check below.
    panel->resize(1400, panel->height());
    openDoc({"T or M1 X2", "M1 and X2 X10", "X2 [泵] 0.25", "X10 1e-7"});
    computeActive();
    // One table with the value columns to measure. paddingRight is the space between a
    // right-aligned value and the right edge of its section, and it differs between the tables.
    struct Case {
        const char* tab;
        const char* table;
        std::vector<int> columns;
        double paddingRight;
        bool endsWithSpace; // the set members fill the cut-set table instead
    };
    const Case cases[] = {
        {"results-tab-importance", "results-importance", {1, 2, 3}, 14, true},
        {"results-tab-events", "results-events", {4}, 24, true},
        {"results-tab-cut-sets", "results-cut-sets", {3}, 14, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        clickTab(c.tab);
        auto* table = child<QTableView>(c.table);
        const QHeaderView* header = table->horizontalHeader();
        // Titles and values are measured in separate fonts, because the header's font need not be
        // that of the body.
        const QFontMetricsF titles(header->font());
        const QFontMetricsF body(table->font());
        // A value may end a few digits past its title (the widest value the
        // format can give, such as 9.99×10⁻³²⁴), never a stretch further.
        const double slack = body.horizontalAdvance(QStringLiteral("000000"));
        for (const int column : c.columns) {
            SCOPED_TRACE(column);
            const QString title = table->model()->headerData(column, Qt::Horizontal).toString();
            double widestValue = 0;
            for (int row = 0; row < table->model()->rowCount(); ++row)
                widestValue = std::max(
                    widestValue,
                    body.horizontalAdvance(table->model()->index(row, column).data().toString()));
            const double titleRight = titles.horizontalAdvance(title);
            // Values are right-aligned, so they all end here, at the section width less the right
            // padding. The widest one fits when this distance from the section's left edge is at
            // least its own width.
            const double valueRight = header->sectionSize(column) - c.paddingRight;
            EXPECT_GE(valueRight, widestValue);
            // Room for the sort mark is required in every listed column, sorted or not, so that a
            // click on the header cannot cut off a title.
            EXPECT_GE(header->sectionSize(column), titleRight + titles.horizontalAdvance(" ▼"));
            EXPECT_LE(valueRight - titleRight, slack);
        }
        const int last = table->model()->columnCount() - 1;
        if (c.endsWithSpace) {
            // The last section must end before three quarters of the viewport, which leaves at
            // least a quarter of the panel empty.
            EXPECT_LT(header->sectionViewportPosition(last) + header->sectionSize(last),
                      table->viewport()->width() * 3 / 4);
        }
    }
}

// A set of hundreds of events is wider than any panel: it scrolls sideways
// to its last member and its tool tip holds the whole set, while short sets
// fill the width without scrolling.
TEST_F(ResultsPanelTest, LongSetsScrollAndShowThemselvesInAToolTip) {
    // An AND of 300 events gives the two extremes at once: a single cut set with 300 members, and
    // 300 path sets with one member each.
    std::vector<std::string> lines{"T and"};
    for (int i = 1; i <= 300; ++i) {
        lines[0] += " X" + std::to_string(i);
        lines.push_back("X" + std::to_string(i) + " 0.5");
    }
    openDoc(lines);
    computeActive();
    clickTab("results-tab-cut-sets");
    auto* cutSets = child<QTableView>("results-cut-sets");
    const QModelIndex members = cutSets->model()->index(0, 1);
    const QStringList memberIds = members.data(table_roles::Ids).toStringList();
    ASSERT_EQ(memberIds.size(), 300);
    // Lays the ids out with the function the cells use. As the rectangle starts at x = 0 and the
    // text is left-aligned, the start of the last piece plus its advance is the full drawn width.
    const CellText drawn = placeIds(memberIds, members.data(table_roles::IdSeparator).toString(),
                                    {}, cutSets->font(), QRectF(0, 0, 1, 20), Qt::AlignLeft);
    const PlacedText& end = drawn.pieces.back();
    const double drawnWidth =
        end.baseline.x() + QFontMetricsF(end.font).horizontalAdvance(end.text);
    EXPECT_GE(cutSets->horizontalHeader()->sectionSize(1), drawnWidth + kCellPaddingRight);
    EXPECT_GT(cutSets->horizontalScrollBar()->maximum(), 0);

    const QString tip = members.data(Qt::ToolTipRole).toString();
    EXPECT_TRUE(tip.contains("X<sub>1</sub>&nbsp;· X<sub>2</sub>")) << tip.left(80).toStdString();
    EXPECT_TRUE(tip.contains("X<sub>300</sub>"));
    // One subscript per id: the trailing digits of X300 form a single run, not three.
    EXPECT_EQ(tip.count("<sub>"), 300);

    clickTab("results-tab-path-sets");
    auto* pathSets = child<QTableView>("results-path-sets");
    EXPECT_EQ(pathSets->model()->rowCount(), 300);
    EXPECT_EQ(pathSets->horizontalScrollBar()->maximum(), 0);
    const QHeaderView* header = pathSets->horizontalHeader();
    // With short sets the three sections end exactly at the viewport's right edge, so there is
    // neither a gap nor a scroll bar.
    EXPECT_EQ(header->sectionViewportPosition(2) + header->sectionSize(2),
              pathSets->viewport()->width());
}

TEST_F(ResultsPanelTest, EditingProbabilitiesAndNamesMakesOneUndoStepEach) {
    const std::string id = openDoc({"T or X1 X2", "X1 0.1", "X2"});
    clickTab("results-tab-events");
    auto* table = child<QTableView>("results-events");
    // Reads the value from the store and not from the table, so the check proves that the edit
    // reached the document.
    const auto probOf = [&](const char* node) {
        return store->doc(id)->project.nodes.find(node)->prob();
    };
    struct Case {
        const char* typed;
        std::optional<double> prob;
        std::size_t newSteps;
    };
    // The cases run in order on one event and each starts from the value the last one left. X1
    // goes from 0.1 to 0.3, stays there for two edits, is cleared, stays cleared for a blank
    // entry, and ends at 0.002 with the surrounding spaces ignored.
    const Case cases[] = {
        {"0.3", 0.3, 1},         {"abc", 0.3, 0}, // not a number: unchanged
        {"0.3", 0.3, 0},                          // the same value: nothing to undo
        {"", std::nullopt, 1},                    // cleared
        {"  ", std::nullopt, 0}, {" 2e-3 ", 2e-3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::size_t steps = store->doc(id)->past.size();
        // Clicking the cell opens its editor and gives it the focus, which is how the next line
        // finds it. Column 3 is the probability.
        clickCell(table, eventRow("X1"), 3);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->accessibleName(), "概率 X1");
        // The old text is removed first, since typed keys would otherwise be added to it; for the
        // empty case this removal is the whole edit.
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, c.typed);
        QTest::keyClick(editor, Qt::Key_Return);
        commitEdit();
        EXPECT_EQ(probOf("X1"), c.prob);
        EXPECT_EQ(store->doc(id)->past.size(), steps + c.newSteps);
        EXPECT_TRUE(views.focusRequest() == std::nullopt) << "a field click is no row click";
    }
    EXPECT_EQ(table->model()->index(eventRow("X1"), 3).data().toString(), "0.002");

    const std::size_t steps = store->doc(id)->past.size();
    clickCell(table, eventRow("X2"), 1);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->accessibleName(), "名称 X2");
    // Sets the whole name in one go instead of sending a key event for each character.
    editor->setText("冷却泵");
    QTest::keyClick(editor, Qt::Key_Return);
    commitEdit();
    EXPECT_EQ(store->doc(id)->project.nodes.find("X2")->label(), "冷却泵");
    EXPECT_EQ(store->doc(id)->past.size(), steps + 1);
    store->undo();
    // The node was written without a name, so undoing the edit brings back its id as the label.
    EXPECT_EQ(store->doc(id)->project.nodes.find("X2")->label(), "X2");
}

TEST_F(ResultsPanelTest, ClickingARowAsksTheCanvasToFocusTheNode) {
    openDoc({"T or X1 X2", "X1 0.1", "X2"});
    clickTab("results-tab-events");
    auto* table = child<QTableView>("results-events");
    // X2 comes up twice with T in between, so returning to an earlier node must also give a
    // request. Column 2 is the event type, which has no field to take the click.
    for (const char* id : {"X2", "T", "X2"}) {
        clickCell(table, eventRow(id), 2);
        ASSERT_TRUE(views.focusRequest());
        EXPECT_EQ(views.focusRequest()->nodeId, id);
        EXPECT_TRUE(views.focusRequest()->select);
    }
    // Kept as a copy, because the next click replaces the request; a higher number proves that a
    // new one was made.
    const auto seq = views.focusRequest()->seq;
    // The gate's probability cell is no field: it focuses too.
    clickCell(table, eventRow("T"), 3);
    EXPECT_GT(views.focusRequest()->seq, seq);
}

TEST_F(ResultsPanelTest, CollapseExpandAndDragLimits) {
    EXPECT_EQ(panel->height(), ResultsPanel::kDefaultHeight);
    auto* collapse = child<QPushButton>("results-collapse");
    EXPECT_EQ(collapse->text(), "▼");
    EXPECT_EQ(collapse->toolTip(), "收起");
    QTest::mouseClick(collapse, Qt::LeftButton);
    // Collapsing hides the body and the resize strip, leaving the 39 pixels of the bar that holds
    // the collapse button. Expanding again must bring back the earlier height.
    EXPECT_EQ(panel->height(), 39);
    EXPECT_FALSE(child<QWidget>("results-body")->isVisible());
    EXPECT_FALSE(child<QWidget>("results-resize")->isVisible());
    EXPECT_EQ(collapse->text(), "▲");
    EXPECT_EQ(collapse->toolTip(), "展开");
    QTest::mouseClick(collapse, Qt::LeftButton);
    EXPECT_EQ(panel->height(), ResultsPanel::kDefaultHeight);

    auto* strip = child<QWidget>("results-resize");
    EXPECT_EQ(strip->toolTip(), "拖动调整高度");
    EXPECT_EQ(strip->cursor().shape(), Qt::SizeVerCursor);
    struct Drag {
        int travel; // downwards
        int height;
    };
    // Moving up makes the panel taller. From a default of 190, 100 up gives 290 and 30 down gives
    // 160; 1000 up and 1000 down would leave the allowed range and stop at 640 and 110.
    const Drag drags[] = {{-100, 290}, {-1000, 640}, {1000, 110}, {30, 160}};
    for (const Drag& drag : drags) {
        // Every drag starts from the default height, otherwise the travels would add up from one
        // case to the next.
        panel->setExpandedHeight(ResultsPanel::kDefaultHeight);
        const QPoint start(50, 3);
        QTest::mousePress(strip, Qt::LeftButton, {}, start);
        // Moves are relative to the strip, which the panel moves with it;
        // the travel is measured on the screen.
        QMouseEvent move(QEvent::MouseMove, QPointF(start),
                         strip->mapToGlobal(QPointF(start)) + QPointF(0, drag.travel), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        // Sent by hand so that the event carries a held left button and a screen position that
        // differs from its unchanged position on the strip.
        QApplication::sendEvent(strip, &move);
        QTest::mouseRelease(strip, Qt::LeftButton, {}, start);
        EXPECT_EQ(panel->height(), drag.height) << drag.travel;
    }

    // The height and the tab stay when another document becomes active.
    clickTab("results-tab-path-sets");
    const std::string first = openDoc(kWorked);
    openDoc(kWorked);
    // Returns to the first document. The height of 160 checked below is the one the last drag
    // left, so neither opening two documents nor switching between them may reset it.
    store->switchTab(first);
    settle();
    EXPECT_EQ(panel->tab(), ResultsTab::PathSets);
    EXPECT_EQ(panel->height(), 160);
}

TEST_F(ResultsPanelTest, TheTraceTabFollowsTheTraceSwitch) {
    openDoc(kWorked);
    computeActive();
    auto* aiTab = child<QPushButton>("results-tab-aidebug");
    EXPECT_FALSE(aiTab->isVisible()) << "tracing starts off";

    // Switching on from a collapsed panel opens it on the log, whatever the analysis shows.
    clickTab("results-tab-cut-sets");
    panel->setCollapsed(true);
    trace.setEnabled(true);
    EXPECT_TRUE(aiTab->isVisible());
    EXPECT_EQ(aiTab->text(), "AI 调试");
    EXPECT_EQ(panel->tab(), ResultsTab::AiDebug);
    EXPECT_FALSE(panel->collapsed());
    // Opening from the collapsed state restores the expanded height, not the 39 pixels the panel
    // had a moment ago.
    EXPECT_EQ(panel->height(), ResultsPanel::kDefaultHeight);
    EXPECT_EQ(shownPage()->objectName(), "trace-view");
    // QRect::right() is the last pixel inside the rectangle, so the 1 gives the first pixel after
    // the events tab and the 4 is the gap between tabs.
    EXPECT_EQ(aiTab->x(), child<QPushButton>("results-tab-events")->geometry().right() + 1 + 4)
        << "the last tab of the row";

    // Off while the log is shown: the overview.
    trace.setEnabled(false);
    EXPECT_FALSE(aiTab->isVisible());
    EXPECT_EQ(panel->tab(), ResultsTab::Overview);
    EXPECT_TRUE(child<QWidget>("results-overview")->isVisible());

    // Off while another tab is shown: that tab stays.
    trace.setEnabled(true);
    // Leaves the log before tracing is switched off, so the fallback to the overview has no reason
    // to act and the importance tab must stay.
    clickTab("results-tab-importance");
    trace.setEnabled(false);
    EXPECT_EQ(panel->tab(), ResultsTab::Importance);

    // The tab shows the log again after the user chose another.
    trace.setEnabled(true);
    clickTab("results-tab-overview");
    clickTab("results-tab-aidebug");
    EXPECT_EQ(panel->tab(), ResultsTab::AiDebug);
    EXPECT_EQ(shownPage()->objectName(), "trace-view");
}

} // namespace
} // namespace zorvi::ui::testing
