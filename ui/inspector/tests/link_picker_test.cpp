// The link picker: rows with their reasons, the search, dimmed rows that
// cannot be chosen, choosing a row, and closing by the backdrop.
#include "tests/support/store_fixture.hpp"
#include "ui/inspector/link_picker.hpp"
#include "ui/inspector/link_picker_model.hpp"

#include <QAbstractItemView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <algorithm>

namespace zorvi::ui::testing {
namespace {

// M1 has the condition C1; C2 hangs under M2; T and M1's parent chain are above M1.
const std::vector<std::string> kDoc = {"T or M1 M2",
                                       "M1 [冷却失效] or X1 M3 +C1",
                                       "M2 or X2 +C2",
                                       "M3 or X3",
                                       "X1 [泵]",
                                       "X2 [阀门]",
                                       "X3",
                                       "C1",
                                       "C2"};

// Opens the picker for the gate M1 over a real window, then drives it with mouse and keys as a
// user would.
class LinkPickerTest : public StoreTest {
protected:
    QWidget window;
    // Turns null when the picker object is destroyed, which is how closed() notices it. Closing
    // therefore has to delete the picker; hiding it is not enough.
    QPointer<LinkPicker> picker;

    void SetUp() override {
        files.files["/docs/p.zorvi"] = fileText(kDoc, "p");
        open("/docs/p.zorvi");
        window.resize(900, 700);
        // Shown before the picker opens, because isVisible() is true only when all parent widgets
        // are shown as well.
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        picker = LinkPicker::open(*store, "M1", &window);
        ASSERT_TRUE(picker);
    }

    // Also finds hidden parts, unlike the inspector fixture's widget(), since some tests look up
    // the empty message in order to check whether it is visible.
    template <typename W> W& part(const char* name) {
        W* found = picker->findChild<W*>(name);
        if (found == nullptr) throw std::runtime_error(std::string("no ") + name);
        return *found;
    }

    QListView& list() { return part<QListView>("linkPickerList"); }

    // "id" or "id:reason" per row shown.
    std::vector<std::string> rows() {
        std::vector<std::string> shown;
        // A hidden list counts as no rows, whatever its model still holds.
        if (!list().isVisible()) return shown;
        const QAbstractItemModel& model = *list().model();
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex index = model.index(row, 0);
            std::string entry = index.data(LinkPickerModel::IdRole).toString().toStdString();
            const QString reason = index.data(LinkPickerModel::ReasonRole).toString();
            if (!reason.isEmpty()) entry += ":" + reason.toStdString();
            shown.push_back(entry);
        }
        return shown;
    }

    // Clicks the middle of the row, whether or not it can be chosen. It does not scroll, so the
    // row must lie in the visible part of the list.
    void clickRow(const std::string& id) {
        const QAbstractItemModel& model = *list().model();
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex index = model.index(row, 0);
            if (index.data(LinkPickerModel::IdRole).toString().toStdString() != id) continue;
            QTest::mouseClick(list().viewport(), Qt::LeftButton, {},
                              list().visualRect(index).center());
            return;
        }
        // An id that is not listed must fail loudly, or the tests that expect a click to do
        // nothing would pass for the wrong reason.
        throw std::runtime_error("no row " + id);
    }

    // Darkest grey level inside a row as drawn: dimmed rows have no dark ink.
    int darkestInRow(int row) {
        const QImage image = list().viewport()->grab().toImage();
        const QRect rect = list().visualRect(list().model()->index(row, 0));
        // Starts at white and keeps the minimum. Text covers few of a row's pixels, so an average
        // would hardly differ between dimmed and normal rows.
        int darkest = 255;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                darkest = std::min(darkest, qGray(image.pixel(x, y)));
        return darkest;
    }

    bool closed() {
        // Waits up to a second, since the picker may be deleted later from the event loop. Where a
        // test expects false, the full second passes, which also catches a late close.
        return QTest::qWaitFor([&] { return picker.isNull(); }, 1000);
    }
};

// T would form a cycle because it is above M1. C1 counts as a child although it is M1's condition,
// and C2 is refused because a gate takes one condition. X3 is allowed: it lies below M1 through M3
// but is not a direct child.
TEST_F(LinkPickerTest, ListsEveryNodeWithTheReasonItCannotBeChosen) {
    EXPECT_EQ(part<QLabel>("linkPickerTitle").text(), "引用已有节点作为「冷却失效」的子节点");
    EXPECT_EQ(rows(), (std::vector<std::string>{"T:会成环", "M1:自身", "M2", "M3:已是子节点",
                                                "X1:已是子节点", "X2", "X3", "C1:已是子节点",
                                                "C2:门已有条件"}));
}

TEST_F(LinkPickerTest, InvalidRowsAreDimmed) {
    // Rows 0 (T, invalid) and 2 (M2, valid) have the same kind of text.
    EXPECT_GT(darkestInRow(0), darkestInRow(2) + 40);
}

struct SearchCase {
    const char* search;
    // In the form rows() gives, so the reasons are compared too. An empty list also means that the
    // "no match" label must show.
    std::vector<std::string> rows;
};

void PrintTo(const SearchCase& c, std::ostream* out) {
    *out << '"' << c.search << '"';
}

class LinkPickerSearchTest : public LinkPickerTest,
                             public ::testing::WithParamInterface<SearchCase> {};

TEST_P(LinkPickerSearchTest, KeepsRowsWhoseIdOrLabelContainsIt) {
    QTest::keyClicks(&part<QLineEdit>("linkPickerSearch"), GetParam().search);

    EXPECT_EQ(rows(), GetParam().rows);
    EXPECT_EQ(part<QLabel>("linkPickerEmpty").isVisible(), GetParam().rows.empty());
}

// The rows cover lower case matching upper case ids, spaces around the text being ignored, one
// letter matching several ids, and no match at all.
INSTANTIATE_TEST_SUITE_P(Table, LinkPickerSearchTest,
                         ::testing::Values(SearchCase{"x1", {"X1:已是子节点"}},
                                           SearchCase{"  X2 ", {"X2"}},
                                           SearchCase{"m", {"M1:自身", "M2", "M3:已是子节点"}},
                                           SearchCase{"zzz", {}}));

TEST_F(LinkPickerTest, SearchMatchesLabels) {
    // Typed through the field's text: the test keyboard has no Chinese keys.
    part<QLineEdit>("linkPickerSearch").setText("阀");
    // X2 is found through its label 阀门 alone, as its id does not contain the character.
    EXPECT_EQ(rows(), std::vector<std::string>{"X2"});

    part<QLineEdit>("linkPickerSearch").setText("无此");
    EXPECT_EQ(rows(), std::vector<std::string>{});
    auto& empty = part<QLabel>("linkPickerEmpty");
    EXPECT_TRUE(empty.isVisible());
    EXPECT_EQ(empty.text(), "无匹配节点");
}

TEST_F(LinkPickerTest, ChoosingAValidRowLinksItAndCloses) {
    // X2 already hangs under M2, so this link makes it a shared node.
    clickRow("X2");

    EXPECT_TRUE(closed());
    // The new child goes to the end of the list, after the condition, and the link is one undo
    // step.
    EXPECT_EQ(describe(*activeDoc().project.nodes.find("M1")), "M1 [冷却失效] or X1 M3 +C1 X2");
    EXPECT_EQ(activeDoc().past.size(), 1u);
}

TEST_F(LinkPickerTest, AnInvalidRowCannotBeChosen) {
    clickRow("T");
    // A second kind of refusal: T fails because of the cycle, C2 because M1 already has a
    // condition.
    clickRow("C2");

    EXPECT_FALSE(closed());
    EXPECT_EQ(activeDoc().past.size(), 0u);
}

TEST_F(LinkPickerTest, ClickingTheBackdropClosesButNotTheDialog) {
    QTest::mouseClick(&part<QLabel>("linkPickerTitle"), Qt::LeftButton);
    // Has to stop the test on failure, because the next click needs a picker that still exists.
    ASSERT_FALSE(closed());

    // The point is in the picker's own coordinates, near its corner, where the backdrop is and not
    // the dialog.
    QTest::mouseClick(picker.data(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(closed());
}

TEST_F(LinkPickerTest, CloseButtonCloses) {
    auto& close = part<QPushButton>("linkPickerClose");
    EXPECT_EQ(close.accessibleName(), "关闭");
    QTest::mouseClick(&close, Qt::LeftButton);
    EXPECT_TRUE(closed());
}

TEST_F(LinkPickerTest, ClosesWhenTheGateGoesAway) {
    // T is the only parent of M1, so this unlink removes the gate from the document. Nobody
    // touches the picker, so it has to react to the store's change.
    store->unlinkAt({"T", "M1"});
    EXPECT_TRUE(closed());
}

TEST_F(LinkPickerTest, OpensOnlyForAGate) {
    // X1 exists but is a basic event, and M9 does not exist. Both give a null pointer, which
    // callers of open() must expect.
    EXPECT_EQ(LinkPicker::open(*store, "X1", &window), nullptr);
    EXPECT_EQ(LinkPicker::open(*store, "M9", &window), nullptr);
}

} // namespace
} // namespace zorvi::ui::testing
