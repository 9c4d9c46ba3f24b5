// The canvas widget driven with real mouse, wheel and key events on the
// offscreen platform, over a document store with files in memory.

#include "tests/support/store_fixture.hpp"
#include "ui/canvas/canvas.hpp"
#include "ui/canvas/canvas_menu.hpp"
#include "ui/drawing/palette.hpp"
#include "ui/drawing/shape_painter.hpp"
#include "ui/platform/memory_key_value_store.hpp"
#include "ui/stores/view_store.hpp"

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

namespace zorvi::ui {
namespace {

using Path = std::vector<std::string>;

// Fixture that drives a Canvas through Qt events and then reads the outcome from two sides: the
// store's active document for edits and selection, and the canvas itself for camera, scene and
// child widgets. A test calls show() first, because the canvas does not exist before that.
class CanvasWidgetTest : public testing::StoreTest {
protected:
    // The order of these members matters: the view store is constructed on the storage, and the
    // canvas on the view store. Destruction runs the other way, so the canvas goes first, while
    // what it was built on still exists.
    MemoryKeyValueStore viewStorage;
    ViewStore views{viewStorage};
    std::unique_ptr<Canvas> canvas;

    // Puts the document into the in-memory files and opens it before building the canvas over the
    // store. The 800 × 600 size is the base of many expected numbers below. The assertion at the
    // end leaves only this helper when it fails, not the calling test.
    void show(const std::vector<std::string>& lines) {
        files.files["/t.zorvi"] = testing::fileText(lines, "t");
        open("/t.zorvi");
        canvas = std::make_unique<Canvas>(*store, views);
        canvas->setReducedMotion(true);
        canvas->resize(800, 600);
        canvas->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(canvas.get()));
    }

    // Turns an occurrence, named by its path from the top, into a whole pixel of the canvas. dx
    // and dy are in content units and grow with the zoom: dy = 40 at k = 1.3 is 52 pixels. The
    // result holds for the current view only, so ask again after the camera or the layout changes.
    // An unknown path throws, since a gtest ASSERT cannot be used in a function that returns a
    // value.
    QPoint at(const Path& path, double dx = 0, double dy = 0) const {
        const auto pos = canvas->screenPosition(path);
        if (!pos) throw std::logic_error("no occurrence " + path.back());
        const double k = canvas->view().k;
        return QPoint(static_cast<int>(std::lround(pos->x() + dx * k)),
                      static_cast<int>(std::lround(pos->y() + dy * k)));
    }

    // A delta of 120 is one notch of an ordinary mouse wheel, given as the angle delta with an
    // empty pixel delta. sendEvent delivers at once, so the new view can be read on the next line.
    void wheel(QPoint pos, int delta) {
        QWheelEvent event(pos, canvas->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(canvas.get(), &event);
    }

    // The modifiers go with the press and the release only, as QTest::mouseMove takes none. A
    // gesture such as the Shift band therefore has to be recognised from the press.
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::mouseMove(canvas.get(), from);
        QTest::mousePress(canvas.get(), Qt::LeftButton, modifiers, from);
        const QPoint middle = (from + to) / 2;
        QTest::mouseMove(canvas.get(), middle);
        QTest::mouseMove(canvas.get(), to);
        QTest::mouseRelease(canvas.get(), Qt::LeftButton, modifiers, to);
    }

    // Looks a widget up by its object name at any depth and gives null when none matches. Most
    // callers use the result directly, so renaming a widget in the canvas means renaming it here
    // too.
    template <class T> T* child(const char* name) const {
        return canvas->findChild<T*>(name, Qt::FindChildrenRecursively);
    }
    // Closed menus are deleted later: only a visible one counts.
    QWidget* visibleMenu(const char* name) const {
        for (QWidget* menu : canvas->findChildren<QWidget*>(name))
            if (menu->isVisible()) return menu;
        return nullptr;
    }
    // Null stands for "no menu open", which is why tests assert on it both ways. Fetch the pointer
    // again after each opening instead of keeping it.
    QWidget* contextMenu() const { return visibleMenu("canvasContextMenu"); }
    QWidget* wireMenu() const { return visibleMenu("wireMenu"); }
    // The selection is a path, not a node id, so two occurrences of one shared node can be told
    // apart.
    std::optional<Path> selected() const { return activeDoc().selectedPath; }
};

// Each line is a gate with its kind and inputs, or a lone name for a leaf. Several tests depend on
// this exact tree: its content measures 480 × 340, M1 lies at content y 120, and X5 is the next
// unused leaf name.
const std::vector<std::string> kFire = {"T or M1 M2", "M1 and X1 X2", "M2 or X3 X4", "X1",
                                        "X2",         "X3",           "X4"};

TEST_F(CanvasWidgetTest, FitsOnFirstSizeAndAgainWithFButNotCtrlF) {
    show(kFire);
    // Content 480 × 340 in 800 × 600: k = min(800/480, 600/340, 1.3) = 1.3.
    EXPECT_DOUBLE_EQ(canvas->view().k, 1.3);
    EXPECT_EQ(child<QLabel>("zoomLabel")->text(), "130%");
    // A zoom that no fit would give here, so that a fit, or its absence after Ctrl+F, shows in k.
    canvas->setView({0, 0, 0.5});
    QTest::keyClick(canvas.get(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(canvas->view().k, 0.5);
    QTest::keyClick(canvas.get(), Qt::Key_F);
    EXPECT_DOUBLE_EQ(canvas->view().k, 1.3);
    canvas->setView({0, 0, 0.5});
    QTest::mouseClick(child<QToolButton>("fitButton"), Qt::LeftButton);
    EXPECT_DOUBLE_EQ(canvas->view().k, 1.3);
}

TEST_F(CanvasWidgetTest, FAndEscapeWorkWhereverTheFocusIsExceptInTextFields) {
    show(kFire);
    // The canvas in a window beside a button, a table and text fields, as in
    // the workspace (a tool-bar button clicked last, a results table).
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* button = new QPushButton(QStringLiteral("计算"), &window);
    auto* table = new QTableWidget(3, 2, &window);
    auto* field = new QLineEdit(&window);
    auto* readOnly = new QLineEdit(QStringLiteral("X1"), &window);
    readOnly->setReadOnly(true);
    // From here the window counts the canvas among its children and would delete it with them,
    // although the fixture's unique_ptr owns it too. The canvas must be detached again before the
    // window goes out of scope.
    canvas->setParent(&window);
    column->addWidget(canvas.get(), 1);
    for (QWidget* other : std::initializer_list<QWidget*>{button, table, field, readOnly})
        column->addWidget(other);
    window.resize(800, 800);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Qt hands the keyboard focus only to widgets of the active window, so without this the
    // setFocus calls below would have no effect.
    window.activateWindow();
    QApplication::setActiveWindow(&window);

    const struct {
        const char* name;
        QWidget* focus; // null: nothing has the focus
        bool fits;
    } cases[] = {
        {"button", button, true},       {"table", table, true},       {"nothing", nullptr, true},
        {"canvas", canvas.get(), true}, {"text field", field, false}, {"read-only", readOnly, true},
    };
    for (const auto& c : cases) {
        // Each case starts from 0.5, so any other zoom afterwards means that F was taken as the
        // fit command. Without a focused widget the key is sent to the window itself.
        canvas->setView({0, 0, 0.5});
        if (c.focus) {
            c.focus->setFocus();
        } else if (QWidget* focused = QApplication::focusWidget()) {
            focused->clearFocus();
        }
        QTest::keyClick(c.focus ? c.focus : &window, Qt::Key_F);
        EXPECT_EQ(canvas->view().k != 0.5, c.fits) << c.name;
    }
    EXPECT_EQ(field->text(), "f") << "the field keeps its letter";

    button->setFocus();
    QTest::mouseClick(canvas.get(), Qt::RightButton, {}, at({"T", "M1"}));
    ASSERT_TRUE(contextMenu());
    // Gives the focus back to the button after the menu has opened, so that Escape arrives outside
    // the canvas and still has to close the menu.
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Escape);
    EXPECT_FALSE(contextMenu());
    canvas->setParent(nullptr); // the fixture owns it
}

TEST_F(CanvasWidgetTest, TheFirstFitFollowsTheSizeUntilTheCameraMoves) {
    show(kFire);
    // 480 × 340 content no longer fits 400 × 300 at the limit of 1.3.
    canvas->resize(400, 300);
    const ViewTransform followed = canvas->view();
    EXPECT_LT(followed.k, 1.3);
    // An explicit fit at the new size must change nothing, which proves that the resize alone had
    // already refitted. The width limits k to at most 400/480, about 0.83.
    canvas->fitView();
    EXPECT_EQ(canvas->view(), followed);
    // One notch of zooming out counts as moving the camera. The later resize must then leave the
    // zoom as the wheel set it.
    wheel(QPoint(200, 150), -120);
    const double k = canvas->view().k;
    canvas->resize(800, 600);
    EXPECT_DOUBLE_EQ(canvas->view().k, k);
}

TEST_F(CanvasWidgetTest, FittingLeavesTheZoomControlFree) {
    show(kFire);
    // 547 × 400 is the fire template at 114 %, its last leaves beside the control.
    for (const QSize size : {QSize(547, 400), QSize(400, 700), QSize(1400, 300)}) {
        canvas->resize(size);
        canvas->fitView();
        const QRect control = child<QFrame>("zoomControl")->geometry();
        // QRect::bottomRight() is the last pixel inside the rectangle, so width - 15 leaves 14
        // free pixels beside the control. At 547 × 400 that corner is (532, 385).
        ASSERT_EQ(control.bottomRight(), QPoint(size.width() - 15, size.height() - 15));
        for (const SceneNode& node : canvas->scene().layers.front().nodes) {
            // Everything drawn for the node: shape, texts, badge, its connector.
            const Point a = toScreen(canvas->view(), {node.bounds.left, node.bounds.top});
            const Point b = toScreen(canvas->view(), {node.bounds.right, node.bounds.bottom});
            EXPECT_FALSE(QRectF(QPointF(a.x, a.y), QPointF(b.x, b.y)).intersects(control))
                << node.nodeId << " under the control at " << size.width() << "×" << size.height();
        }
    }
}

// T over 2,000 leaves side by side, 200,000 units wide: fitted far below 1 %.
TEST_F(CanvasWidgetTest, AFittedVeryWideTreeShowsItsSkeletonAndLessThanOnePercent) {
    std::vector<std::string> lines{"T or"};
    for (int i = 1; i <= 2000; ++i) {
        lines.front() += " X" + std::to_string(i);
        lines.push_back("X" + std::to_string(i));
    }
    show(lines);
    // 800 pixels over some 200,000 units give k near 0.004. From 0.005 upwards the label would
    // round to "1%", so this precondition keeps the next check meaningful.
    ASSERT_LT(canvas->view().k, 0.005);
    EXPECT_EQ(child<QLabel>("zoomLabel")->text(), "<1%");

    // The tree spans the canvas's width: far out every node is one pixel in
    // its outline colour (the control's own rows left out).
    const QImage image = canvas->grab().toImage();
    const int above = child<QFrame>("zoomControl")->geometry().top();
    const QRgb outline = draw::cssColor(palette::brand).rgb();
    int columns = 0;
    // Counts columns instead of pixels: a column scores once, at its first pixel in the outline
    // colour. With 2,000 leaves on 800 columns neighbours share a column, and more than 720
    // columns have to be hit.
    for (int x = 0; x < image.width(); ++x) {
        bool node = false;
        for (int y = 0; y < above && !node; ++y) node = image.pixel(x, y) == outline;
        columns += node;
    }
    EXPECT_GT(columns, image.width() * 9 / 10);
}

// Where texts are left out, strokes scaled with the view would be fractions
// of a pixel blended into the canvas; they are whole pixels in their colours.
TEST_F(CanvasWidgetTest, FarOutConnectorsAndOutlinesAreOnePixelLines) {
    show(kFire);
    // The zoom lies below the floor of the zoom controls, where node detail is dropped. The offset
    // keeps the whole tree on the canvas: content x from -90 to 390 lands on pixels 291 to 339,
    // and y from -50 to 290 on 195 to 229.
    canvas->setView({300, 200, 0.1});
    const QImage image = canvas->grab().toImage();
    int connector = 0;
    int outline = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // The comparison is exact and adds 0 or 1. A stroke blended into the background would
            // match neither colour and leave the counts near zero.
            connector += image.pixel(x, y) == draw::cssColor(palette::edge).rgb();
            outline += image.pixel(x, y) == draw::cssColor(palette::brand).rgb();
        }
    // About 40 px of connectors and 180 px of outlines at this zoom.
    EXPECT_GT(connector, 30);
    EXPECT_GT(outline, 120);
}

TEST_F(CanvasWidgetTest, WheelKeepsTheContentPointUnderThePointerWithinTheLimits) {
    show(kFire);
    struct Case {
        double k;
        int delta;
        double expectedK;
    };
    // One notch multiplies or divides by 1.1, held between 0.2 and 2.5. The start at 0.1 is below
    // the floor, as a fit may leave it: 0.11 is then raised to 0.2. This case relies on setView
    // taking a zoom outside the limits as it is.
    const std::vector<Case> cases = {
        {1, -120, 1 / 1.1}, {1, 120, 1.1}, {2.5, 120, 2.5}, {0.1, 120, 0.2}, {0.2, -120, 0.2}};
    for (const Case& c : cases) {
        canvas->setView({40, 30, c.k});
        const QPoint pointer(250, 170);
        // At k = 1 the pointer is over content point (250 - 40, 170 - 30) = (210, 140). After
        // zooming to 1.1 the same point must still be there, so tx has to become 250 - 210 × 1.1 =
        // 19.
        const Point before = toContent(canvas->view(), {250, 170});
        wheel(pointer, c.delta);
        EXPECT_NEAR(canvas->view().k, c.expectedK, 1e-12) << c.k << " " << c.delta;
        const Point after = toContent(canvas->view(), {250, 170});
        EXPECT_NEAR(after.x, before.x, 1e-9);
        EXPECT_NEAR(after.y, before.y, 1e-9);
    }
}

TEST_F(CanvasWidgetTest, ZoomButtonsZoomAboutTheCentreAndShowTheZoom) {
    show(kFire);
    const struct {
        const char* button;
        double k;
        QString shown;
    } cases[] = {{"zoomInButton", 1.2, "120%"}, {"zoomOutButton", 1 / 1.2, "83%"}};
    for (const auto& c : cases) {
        canvas->setView({40, 30, 1});
        // (400, 300) is the middle of the 800 × 600 canvas. The buttons step by 1.2, more than a
        // wheel notch, and 1/1.2 = 0.833 is shown as 83%.
        const Point centre = toContent(canvas->view(), {400, 300});
        QTest::mouseClick(child<QToolButton>(c.button), Qt::LeftButton);
        EXPECT_NEAR(canvas->view().k, c.k, 1e-12) << c.button;
        const Point after = toContent(canvas->view(), {400, 300});
        EXPECT_NEAR(after.x, centre.x, 1e-9) << c.button;
        EXPECT_NEAR(after.y, centre.y, 1e-9) << c.button;
        EXPECT_EQ(child<QLabel>("zoomLabel")->text(), c.shown) << c.button;
    }
}

TEST_F(CanvasWidgetTest, ShiftDragZoomsToTheBandUnlessItIsSmall) {
    show(kFire);
    canvas->setView({0, 0, 1});
    // Only 10 pixels wide, so the band is ignored although it is 200 high. The next one, 200 ×
    // 100, would allow min(800/200, 600/100) = 4 and is held at 2.5.
    drag({100, 100}, {110, 300}, Qt::ShiftModifier);
    EXPECT_EQ(canvas->view(), (ViewTransform{0, 0, 1}));
    drag({100, 100}, {300, 200}, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(canvas->view().k, 2.5);
    EXPECT_FALSE(selected()); // a band never selects or deselects
}

TEST_F(CanvasWidgetTest, DraggingPansAndKeepsTheSelectionWhileAPlainClickClearsIt) {
    show(kFire);
    QTest::mouseClick(canvas.get(), Qt::LeftButton, {}, at({"T", "M1"}));
    ASSERT_EQ(selected(), (Path{"T", "M1"}));
    const ViewTransform before = canvas->view();
    // Starts on an empty place, where a press pans. tx and ty are in screen pixels, so they grow
    // by exactly the pointer's way, 40 and 30, whatever the zoom.
    drag({20, 20}, {60, 50});
    EXPECT_DOUBLE_EQ(canvas->view().tx, before.tx + 40);
    EXPECT_DOUBLE_EQ(canvas->view().ty, before.ty + 30);
    EXPECT_EQ(selected(), (Path{"T", "M1"}));
    // The same empty place, now without movement between press and release: that difference alone
    // decides whether the selection survives.
    QTest::mouseClick(canvas.get(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_FALSE(selected());
}

TEST_F(CanvasWidgetTest, DoubleClickFocusesAndSelectsTheFirstOccurrence) {
    show({"T or M1 M2", "M1 and M3 X1", "M2 or M3", "M3 or X2 X3", "X1", "X2", "X3"});
    canvas->setView({0, 0, 0.5});
    // M3 is shared by M1 and M2, and the double click hits the occurrence under M2. The selection
    // must go to the first one, under M1, and the camera must centre on that one at k = 1.
    QTest::mouseDClick(canvas.get(), Qt::LeftButton, {}, at({"T", "M2", "M3"}));
    EXPECT_EQ(selected(), (Path{"T", "M1", "M3"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return canvas->view().k == 1; }, 2000));
    QTest::qWait(30); // let the animation settle on its end
    EXPECT_EQ(at({"T", "M1", "M3"}), QPoint(400, 300));

    // On an empty place a double click fits the view. The result is compared with what F gives
    // from a different camera, so both must lead to the same fit.
    QTest::mouseDClick(canvas.get(), Qt::LeftButton, {}, QPoint(5, 5));
    const ViewTransform fitted = canvas->view();
    canvas->setView({0, 0, 0.5});
    QTest::keyClick(canvas.get(), Qt::Key_F);
    EXPECT_EQ(fitted, canvas->view());
}

TEST_F(CanvasWidgetTest, GateMenuEntriesFollowTheNodeKind) {
    show(kFire);
    // M2 now appears twice in the scene: as a marker under T and as the root of its own block. The
    // cases below use the marker; the block root is tried after them.
    store->toggleBreak("M2");
    struct Case {
        Path path;
        bool menu;
        QString breakEntry; // empty: none
    };
    const std::vector<Case> cases = {
        {{"T"}, true, ""},
        {{"T", "M1"}, true, "在此断开（转移）"},
        {{"T", "M2"}, false, ""}, // the transfer-out marker: nothing happens
        {{"T", "M1", "X1"}, false, ""},
    };
    for (const Case& c : cases) {
        // Clears the selection so that the check below sees this click's effect only. A right
        // click on a leaf still selects it without opening a menu, while one on the marker does
        // neither.
        store->selectPath(std::nullopt);
        QTest::mouseClick(canvas.get(), Qt::RightButton, {}, at(c.path));
        ASSERT_EQ(contextMenu() != nullptr, c.menu) << c.path.back();
        const bool regular = c.path.back() != "M2";
        EXPECT_EQ(selected().has_value(), regular) << c.path.back();
        if (!c.menu) continue;
        for (const char* name : {"menuAddIntermediate", "menuAddBasic", "menuAddUndeveloped",
                                 "menuLinkExisting", "menuExpandDirect", "menuExpandFull"})
            EXPECT_TRUE(contextMenu()->findChild<QPushButton*>(name)) << name;
        // A missing entry is read as an empty text, which equals the empty expectation for T: the
        // top gate offers no break.
        auto* toggle = contextMenu()->findChild<QPushButton*>("menuToggleBreak");
        EXPECT_EQ(toggle ? toggle->text() : QString(), c.breakEntry) << c.path.back();
        QTest::keyClick(canvas.get(), Qt::Key_Escape);
        EXPECT_FALSE(contextMenu());
    }
    // The block's own root offers to undo the break.
    canvas->fitView();
    // The path T, M2 would lead to the marker, so the block's root is taken from the scene as the
    // first occurrence of M2. Its position in the content depends on the origin of its block,
    // hence documentOrigins.
    const auto blockRoot = firstOccurrence(canvas->scene(), "M2");
    ASSERT_TRUE(blockRoot);
    const Point root = toScreen(canvas->view(), contentPosition(canvas->scene(), *blockRoot,
                                                                documentOrigins(canvas->scene())));
    QTest::mouseClick(canvas.get(), Qt::RightButton, {},
                      QPoint(static_cast<int>(root.x), static_cast<int>(root.y)));
    ASSERT_TRUE(contextMenu());
    EXPECT_EQ(contextMenu()->findChild<QPushButton*>("menuToggleBreak")->text(), "取消断开");
}

// The corner is computed from plain sizes, so no canvas is needed. The menu keeps 4 pixels from
// the edges of the area: a height of 300 in 600 allows a top of at most 600 - 300 - 4 = 296, and a
// width of 152 in 800 a left of at most 644.
TEST(MenuCorner, OpensBelowOrElseAboveTheAnchorAndStaysInside) {
    const QSize menu(152, 300);
    const QSize area(800, 600);
    struct Case {
        QPoint anchor;
        QPoint corner;
    };
    const std::vector<Case> cases = {
        {{100, 100}, {100, 100}}, // room below
        {{100, 296}, {100, 296}}, // just room below: 4 px left under it
        {{100, 297}, {100, 296}}, // one short, no room above either: moved up just enough
        {{100, 500}, {100, 200}}, // above: its bottom edge at the anchor
        {{750, 100}, {800 - 152 - 4, 100}}, {{-20, 100}, {4, 100}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(menuCorner(c.anchor, menu, area), c.corner)
            << c.anchor.x() << "," << c.anchor.y();
    // Taller than the area allows either way: kept inside from the top.
    EXPECT_EQ(menuCorner({100, 300}, QSize(152, 590), area), QPoint(100, 6));
    // Keeping the bottom edge inside would need a top of 600 - 4 - 700 = -104. The top margin
    // wins, so the menu starts at 4 and runs out at the bottom.
    EXPECT_EQ(menuCorner({100, 300}, QSize(152, 700), area), QPoint(100, 4));
}

TEST_F(CanvasWidgetTest, GateMenuOnALowGateOpensAboveWithEveryEntryInside) {
    show(kFire);
    struct Case {
        double gateY; // M1's centre on screen
        bool above;
    };
    for (const Case c : {Case{560, true}, Case{120, false}}) {
        // With k = 1 a vertical offset of gateY - 120 puts M1 exactly at gateY. At 560 only 40
        // pixels remain below the gate, at 120 there are 480.
        canvas->setView({100, c.gateY - 120, 1}); // M1 sits at content y 120
        const QPoint anchor = at({"T", "M1"});
        QTest::mouseClick(canvas.get(), Qt::RightButton, {}, anchor);
        QWidget* menu = contextMenu();
        ASSERT_TRUE(menu) << c.gateY;
        const QRect inside = canvas->rect().adjusted(4, 4, -4, -4);
        EXPECT_TRUE(inside.contains(menu->geometry())) << c.gateY;
        // QRect::bottom() is the last row inside, so one more is the edge that has to touch the
        // anchor.
        if (c.above)
            EXPECT_EQ(menu->geometry().bottom() + 1, anchor.y());
        else
            EXPECT_EQ(menu->geometry().top(), anchor.y());
        for (QPushButton* entry : menu->findChildren<QPushButton*>()) {
            // An entry's own coordinates are relative to its parent, so they are mapped to the
            // canvas before the comparison. This catches entries cut off inside a menu whose frame
            // fits.
            const QRect shown(entry->mapTo(canvas.get(), QPoint(0, 0)), entry->size());
            EXPECT_TRUE(inside.contains(shown)) << entry->text().toStdString();
        }
        QTest::keyClick(canvas.get(), Qt::Key_Escape);
    }
}

TEST_F(CanvasWidgetTest, MenuEntriesRunTheirActionOnceAndClose) {
    show(kFire);
    // A list instead of the last value, so that a signal sent twice for one click would be
    // noticed.
    std::vector<std::string> expanded;
    std::string picker;
    QObject::connect(canvas.get(), &Canvas::expandRequested,
                     [&](std::string id, std::string, std::string mode) {
                         expanded.push_back(id + ":" + mode);
                     });
    QObject::connect(canvas.get(), &Canvas::linkPickerRequested,
                     [&](std::string id) { picker = id; });

    QTest::mouseClick(canvas.get(), Qt::RightButton, {}, at({"T", "M1"}));
    QTest::mouseClick(contextMenu()->findChild<QPushButton*>("menuAddBasic"), Qt::LeftButton);
    EXPECT_FALSE(contextMenu());
    // One click makes one history entry. X1 to X4 exist already, so the new leaf is X5, placed
    // after the gate's other inputs.
    EXPECT_EQ(activeDoc().past.size(), 1u);
    EXPECT_EQ(activeDoc().project.nodes.find("M1")->children(),
              (std::vector<std::string>{"X1", "X2", "X5"}));

    QTest::mouseClick(canvas.get(), Qt::RightButton, {}, at({"T", "M1"}));
    QTest::mouseClick(contextMenu()->findChild<QPushButton*>("menuLinkExisting"), Qt::LeftButton);
    EXPECT_EQ(picker, "M1");
    QTest::mouseClick(canvas.get(), Qt::RightButton, {}, at({"T"}));
    QTest::mouseClick(contextMenu()->findChild<QPushButton*>("menuExpandFull"), Qt::LeftButton);
    EXPECT_EQ(expanded, (std::vector<std::string>{"T:full"}));
    // Linking and expanding only emitted signals: the document still has the single step from
    // adding the leaf.
    EXPECT_EQ(activeDoc().past.size(), 1u);
}

TEST_F(CanvasWidgetTest, GateMenuClosesWhenThePointerWandersAway) {
    show(kFire);
    QTest::mouseClick(canvas.get(), Qt::RightButton, {},
                      QPoint(300, 250) + (at({"T"}) - QPoint(300, 250)));
    ASSERT_TRUE(contextMenu());
    const QRect menu = contextMenu()->geometry();
    // Both moves stay at the menu's middle height, so only the horizontal distance counts. The
    // menu must survive 20 pixels beyond its right edge and close at 40.
    QTest::mouseMove(canvas.get(), QPoint(menu.right() + 20, menu.center().y()));
    EXPECT_TRUE(contextMenu());
    QTest::mouseMove(canvas.get(), QPoint(menu.right() + 40, menu.center().y()));
    EXPECT_FALSE(contextMenu());
}

// Adds the gesture that draws a wire from a gate's port. The target is a screen point and not a
// path, so a wire can also be dropped on an empty place.
class WireTest : public CanvasWidgetTest {
protected:
    // Hovers the gate, travels down to its port and drags a wire to `target`.
    void wire(const Path& gate, QPoint target) {
        // The order of the stops is part of the gesture: over the gate, 40 units below its centre,
        // then the port at 74. Through at() these offsets follow the zoom, so at k = 1.3 the port
        // is about 96 pixels below the centre.
        QTest::mouseMove(canvas.get(), at(gate));
        QTest::mouseMove(canvas.get(), at(gate, 0, 40));
        const QPoint port = at(gate, 0, 74);
        QTest::mouseMove(canvas.get(), port);
        QTest::mousePress(canvas.get(), Qt::LeftButton, {}, port);
        QTest::mouseMove(canvas.get(), (port + target) / 2);
        QTest::mouseMove(canvas.get(), target);
        QTest::mouseRelease(canvas.get(), Qt::LeftButton, {}, target);
    }
};

TEST_F(WireTest, LinkingAndMovingThroughTheWireMenu) {
    show(kFire);
    wire({"T", "M1"}, at({"T", "M2", "X3"}));
    ASSERT_TRUE(wireMenu());
    QTest::mouseClick(wireMenu()->findChild<QPushButton*>("wireLink"), Qt::LeftButton);
    EXPECT_FALSE(wireMenu());
    // Linking shares the node: X3 is now an input of M1 and stays one of M2.
    EXPECT_EQ(activeDoc().project.nodes.find("M1")->children(),
              (std::vector<std::string>{"X1", "X2", "X3"}));
    EXPECT_EQ(activeDoc().project.nodes.find("M2")->children(),
              (std::vector<std::string>{"X3", "X4"}));

    // The link changed the tree, so both positions are looked up afresh. Moving, unlike linking,
    // takes X4 away from M2.
    wire({"T", "M1"}, at({"T", "M2", "X4"}));
    ASSERT_TRUE(wireMenu());
    QTest::mouseClick(wireMenu()->findChild<QPushButton*>("wireMove"), Qt::LeftButton);
    EXPECT_EQ(activeDoc().project.nodes.find("M1")->children(),
              (std::vector<std::string>{"X1", "X2", "X3", "X4"}));
    EXPECT_EQ(activeDoc().project.nodes.find("M2")->children(), (std::vector<std::string>{"X3"}));
    // The move changes two gates but counts as one step, so link and move together make two.
    EXPECT_EQ(activeDoc().past.size(), 2u);
}

TEST_F(WireTest, InvalidTargetsOpenNoMenu) {
    show(kFire);
    struct Case {
        Path target;
        const char* why;
    };
    const std::vector<Case> cases = {
        {{"T"}, "ancestor"}, {{"T", "M1", "X1"}, "already a child"}, {{"T", "M1"}, "itself"}};
    // Under M1, its ancestor T or M1 itself would close a cycle, and X1 is an input of M1 already.
    for (const Case& c : cases) {
        wire({"T", "M1"}, at(c.target));
        EXPECT_FALSE(wireMenu()) << c.why;
    }
    // Inside the canvas but past the zoom control, whose last pixel is at (785, 585), so the wire
    // ends on neither a node nor the control.
    wire({"T", "M1"}, QPoint(790, 590)); // empty place
    EXPECT_FALSE(wireMenu());
    EXPECT_EQ(activeDoc().past.size(), 0u);
}

class BlockDragTest : public CanvasWidgetTest {
protected:
    // A document with two blocks: M1 (fixed at 600, 0) and M2 (dragged).
    void showBlocks() {
        show(kFire);
        // Breaking a gate off creates its block, which moveBreak can then place. The view at k = 1
        // without offset makes screen pixels equal content units, so drag distances can be read
        // directly as block distances.
        store->toggleBreak("M1");
        store->toggleBreak("M2");
        store->moveBreak("M1", 600, 0);
        store->moveBreak("M2", 600, 400);
        canvas->setView({0, 0, 1});
    }
    QPoint header(const std::string& blockId) const {
        // Layer 0 is the main diagram and has no block header, so the search starts at 1. The
        // header box is relative to the layer's origin, which is added before converting to the
        // screen.
        for (std::size_t l = 1; l < canvas->scene().layers.size(); ++l) {
            const SceneLayer& layer = canvas->scene().layers[l];
            if (layer.blockId != blockId) continue;
            const Bounds& box = layer.headerBox;
            const Point c = toScreen(canvas->view(), {layer.origin.x + (box.left + box.right) / 2,
                                                      layer.origin.y + (box.top + box.bottom) / 2});
            return QPoint(static_cast<int>(c.x), static_cast<int>(c.y));
        }
        throw std::logic_error("no block " + blockId);
    }
    // Reads the position stored in the document, not the one drawn, so a drag counts only once it
    // is committed. Needs a document that has breaks.
    Point blockAt(const std::string& id) const {
        for (const auto& [blockId, block] : *activeDoc().project.breaks)
            if (blockId == id) return {block.x, block.y};
        throw std::logic_error("no block " + id);
    }
};

TEST_F(BlockDragTest, DropSnapsToAGuideOrElseToTheGrid) {
    showBlocks();
    const std::size_t before = activeDoc().past.size();
    struct Case {
        QPoint by;
        Point expected;
    };
    // M2 starts at (600, 400). Moved by (3, 37) it is at (603, 437): x goes to M1's left edge at
    // 600 and y to 440. Moved by (253, 157) it is at (853, 557) and ends at (860, 560), as a grid
    // of 20 gives.
    const std::vector<Case> cases = {
        {{3, 37}, {600, 440}},    // left edges 3 apart: aligned on x; y to the grid
        {{253, 157}, {860, 560}}, // far from everything: both on the grid
    };
    for (const Case& c : cases) {
        canvas->setView({0, 0, 1});
        const Point start = blockAt("M2");
        const QPoint from = header("M2");
        QTest::mouseMove(canvas.get(), from);
        QTest::mousePress(canvas.get(), Qt::LeftButton, {}, from);
        QTest::mouseMove(canvas.get(), from + c.by);
        QTest::mouseRelease(canvas.get(), Qt::LeftButton, {}, from + c.by);
        EXPECT_EQ(blockAt("M2"),
                  (Point{start.x + c.expected.x - 600, start.y + c.expected.y - 400}))
            << c.by.x();
        // Puts the block back for the next case. This goes through the store as well, so the
        // history length to compare with is read only after the loop.
        store->moveBreak("M2", 600, 400);
    }
    // A press and release in place commits nothing.
    const std::size_t steps = activeDoc().past.size();
    QTest::mouseClick(canvas.get(), Qt::LeftButton, {}, header("M2"));
    EXPECT_EQ(activeDoc().past.size(), steps);
    EXPECT_GT(steps, before);
}

TEST_F(CanvasWidgetTest, CameraMovesWhileTheAssistantRunsFreeTheCamera) {
    show(kFire);
    auto* resume = child<QPushButton>("resumeFollowButton");
    wheel({300, 300}, 120);
    EXPECT_FALSE(views.aiCameraFree()); // not running: nothing to free
    canvas->setAssistantRunning(true);
    // Gives the view store a focus request to remember. The resume button is expected to repeat
    // it, with the same node and without selecting.
    views.requestFocusNode("M2", false);
    wheel({300, 300}, 120);
    EXPECT_TRUE(views.aiCameraFree());
    EXPECT_TRUE(resume->isVisible());
    // Connected only now, after the first request, so the list holds just what the resume button
    // sends.
    std::vector<FocusRequest> requests;
    QObject::connect(&views, &ViewStore::focusRequested,
                     [&](const FocusRequest& request) { requests.push_back(request); });
    QTest::mouseClick(resume, Qt::LeftButton);
    EXPECT_FALSE(views.aiCameraFree());
    EXPECT_FALSE(resume->isVisible());
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].nodeId, "M2");
    EXPECT_FALSE(requests[0].select);
}

} // namespace
} // namespace zorvi::ui
