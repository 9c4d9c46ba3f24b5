// The canvas's gestures as plain values: pressed, moved and released over a
// scene the way the widget feeds them, without a widget.

#include "tests/support/editing_fixtures.hpp"
#include "ui/canvas/gestures/gesture.hpp"
#include "ui/layout/tree_layout.hpp"
#include "ui/style/colors.hpp"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <stdexcept>

namespace zorvi::ui {
namespace {

using testing::doc;
using testing::withBreaks;
using Path = std::vector<std::string>;

// Every character counts as 12 wide, so label widths, and the boxes built from them, don't depend
// on an installed font.
const draw::CharWidth fixedWidth = [](char32_t) { return 12.0; };

// Each line defines one node and lists a gate's children. Every node here has a single parent, so
// each one occurs once in the scene and a path such as T, M1, X2 names it uniquely.
const std::vector<std::string> kFire = {"T or M1 M2", "M1 and X1 X2", "M2 or X3 X4", "X1",
                                        "X2",         "X3",           "X4"};

// A scene seen through a camera that is neither at the origin nor at 100 %,
// so that a gesture mixing screen and content coordinates shows it.
struct Stage {
    // Must stay declared before origins: members are initialised in declaration order, and the
    // initialiser of origins reads the finished scene.
    CanvasScene scene;
    // Content maps to screen as twice the coordinate plus (50, 20), so content (400, -40) is
    // screen (850, -60).
    ViewTransform view{50, 20, 2};
    std::vector<Point> origins = documentOrigins(scene);

    explicit Stage(const Project& project)
        : scene(buildCanvasScene(project, layoutWithBlocks(project), fixedWidth)) {}

    // The 800 by 600 viewport takes part in the zoom that the rubber band test expects; changing
    // it changes those numbers.
    CanvasFrame frame() const { return {scene, view, origins, 800, 600}; }
    // A pointer carries the same point in both spaces. Deriving one from the other through the
    // view keeps the two from disagreeing, whichever one a test starts from.
    Pointer screen(Point at) const { return {at, toContent(view, at)}; }
    Pointer content(Point at) const { return {toScreen(view, at), at}; }
    // Throws on a path the scene doesn't hold, so a mistyped path in a test fails with the node's
    // name instead of dereferencing an empty optional.
    NodeRef ref(const Path& path) const {
        const auto found = findPath(scene, path);
        if (!found) throw std::logic_error("no occurrence " + path.back());
        return *found;
    }
    Point position(const Path& path) const { return contentPosition(scene, ref(path), origins); }
    Pointer on(const Path& path) const { return content(position(path)); }
};

// Works for either space, but both arguments must come from the same one: a screen point takes
// screen offsets.
Point plus(Point a, Point b) {
    return {a.x + b.x, a.y + b.y};
}

TEST(PanGesture, PansByEachStepAndSelectsOnlyWhenItNeverMoved) {
    const Stage stage(doc(kFire));
    const Pointer empty = stage.content({400, -40}); // right of T, above M2: no node
    struct Case {
        const char* name;
        Pointer press;
        std::vector<Point> moves;          // screen offsets from the press
        // Needs an entry for each move, since the loop indexes it by move number; std::monostate
        // stands for a move that asks for nothing.
        std::vector<GestureOutcome> steps; // one per move
        GestureOutcome release;
    };
    // Offsets count from the press while pans are differences between successive positions:
    // offsets (4, -3), (10, -3), (10, -3) give pans (4, -3), (6, 0) and nothing. The last case
    // ends with no net distance, yet the earlier movement already rules out a click.
    const std::vector<Case> cases = {
        {"click on a node", stage.on({"T", "M1"}), {}, {}, SelectPath{Path{"T", "M1"}}},
        {"click on empty canvas", empty, {}, {}, SelectPath{}},
        {"a move that stays put is still a click",
         stage.on({"T", "M1"}),
         {{0, 0}},
         {std::monostate{}},
         SelectPath{Path{"T", "M1"}}},
        {"a drag pans by each step and selects nothing",
         stage.on({"T", "M1"}),
         {{4, -3}, {10, -3}, {10, -3}},
         {PanBy{4, -3}, PanBy{6, 0}, std::monostate{}},
         std::monostate{}},
        {"a drag back to the press is still a drag",
         empty,
         {{5, 5}, {0, 0}},
         {PanBy{5, 5}, PanBy{-5, -5}},
         std::monostate{}},
    };
    for (const Case& c : cases) {
        Gesture gesture = PanGesture::press(c.press, stage.frame());
        // Starts at the press so that a case without moves releases exactly where it was pressed.
        Point last = c.press.screen;
        for (std::size_t i = 0; i < c.moves.size(); ++i) {
            last = plus(c.press.screen, c.moves[i]);
            EXPECT_EQ(moveGesture(gesture, stage.screen(last), stage.frame()), c.steps[i])
                << c.name << ", move " << i;
        }
        EXPECT_EQ(releaseGesture(gesture, stage.screen(last), stage.frame()), c.release) << c.name;
    }
}

// The document changes under a held button (the assistant edits it): the
// click selects the pressed occurrence if it is still drawn, and nothing
// otherwise, whatever now lies where it was.
TEST(PanGesture, AClickAfterTheSceneWasRebuiltSelectsByPath) {
    const Stage before(doc(kFire));
    // M1 is gone, so the pressed path T, M1, X2 no longer exists.
    const Stage fewer(doc({"T or M2", "M2 or X3 X4", "X3", "X4"}));
    // M0 is added ahead of M1, which changes what surrounds the pressed node but leaves its path
    // intact.
    const Stage more(doc({"T or M0 M1 M2", "M0 or X9", "M1 and X1 X2", "M2 or X3 X4", "X9", "X1",
                          "X2", "X3", "X4"}));
    const Path pressed{"T", "M1", "X2"};
    // The release reuses this screen point in each rebuilt scene; it isn't aimed again at X2.
    const Point where = before.on(pressed).screen;
    const Gesture gesture = PanGesture::press(before.on(pressed), before.frame());
    // An empty SelectPath clears the selection, which differs from the std::monostate of a drag,
    // where the selection is left alone.
    const GestureOutcome gone = SelectPath{};
    const GestureOutcome kept = SelectPath{pressed};
    EXPECT_EQ(releaseGesture(gesture, fewer.screen(where), fewer.frame()), gone);
    EXPECT_EQ(releaseGesture(gesture, more.screen(where), more.frame()), kept);
}

TEST(RubberBand, DrawsTheBandEitherWayAndZoomsToWhereItIsReleased) {
    const Stage stage(doc(kFire));
    struct Case {
        const char* name;
        // The release point is separate from the last move so that a case can show which of the
        // two decides the outcome.
        Point from, to, release; // screen
        ContentRect drawn;       // screen, after the move to `to`
        GestureOutcome outcome;
    };
    // The band from (100, 100) to (300, 200) is content (25, 40) to (125, 90):
    // 8 × 12 times the viewport, so held at the 2.5 limit and centred.
    const ZoomTo zoomed{{212.5, 137.5, 2.5}};
    // The band's centre is content (75, 65), and at scale 2.5 it lands mid-viewport with offsets
    // 400 - 75 × 2.5 = 212.5 and 300 - 65 × 2.5 = 137.5. The narrow case is 200 tall, so one short
    // side is enough to refuse the zoom. The last case releases a 5 by 5 band after drawing a
    // large one.
    const std::vector<Case> cases = {
        {"down and right", {100, 100}, {300, 200}, {300, 200}, {100, 100, 200, 100}, zoomed},
        {"up and left", {300, 200}, {100, 100}, {100, 100}, {100, 100, 200, 100}, zoomed},
        {"up and right", {100, 200}, {300, 100}, {300, 100}, {100, 100, 200, 100}, zoomed},
        {"twelve pixels wide is too narrow",
         {100, 100},
         {112, 300},
         {112, 300},
         {100, 100, 12, 200},
         std::monostate{}},
        {"drawn large but released small",
         {100, 100},
         {300, 200},
         {105, 105},
         {100, 100, 200, 100},
         std::monostate{}},
    };
    for (const Case& c : cases) {
        Gesture gesture = RubberBand::press(stage.screen(c.from));
        EXPECT_EQ(moveGesture(gesture, stage.screen(c.to), stage.frame()), GestureOutcome{})
            << c.name;
        // Read before the release, while the band still ends at the last move; its corner and size
        // are normalised whichever way it was dragged.
        EXPECT_EQ(gestureMarks(gesture, stage.frame()).rubberBand, c.drawn) << c.name;
        EXPECT_EQ(releaseGesture(gesture, stage.screen(c.release), stage.frame()), c.outcome)
            << c.name;
    }
}

// The centre of a node outline (a gate's box or a basic event's circle).
Point centreOf(const draw::Shape& shape) {
    if (const auto* rect = std::get_if<draw::Rect>(&shape.geometry))
        return {rect->x + rect->width / 2, rect->y + rect->height / 2};
    // A shape that is neither a rectangle nor a circle makes std::get throw, which fails the test.
    const auto& circle = std::get<draw::Circle>(shape.geometry);
    return {circle.cx, circle.cy};
}

// Orders by x, then y, so two lists can be compared without depending on the order in which
// outlines are drawn.
void sortPoints(std::vector<Point>& points) {
    std::sort(points.begin(), points.end(),
              [](Point a, Point b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
}

TEST(LinkDrag, OutlinesTheTargetsFromThePortAndOffersTheOneItIsDroppedOn) {
    const Stage stage(doc(kFire));
    const Path source{"T", "M1"};
    // The occurrences of the node ids handed to the press below; the two lists must be changed
    // together.
    const std::vector<Path> valid = {{"T", "M2"}, {"T", "M2", "X3"}, {"T", "M2", "X4"}};
    const Pointer empty = stage.content({400, -40});
    struct Case {
        const char* name;
        Pointer to;
        // Empty when the drop should do nothing.
        std::optional<Path> target;
    };
    const std::vector<Case> cases = {
        {"on a leaf it may take", stage.on({"T", "M2", "X3"}), Path{"T", "M2", "X3"}},
        {"off a gate's centre but within its reach",
         stage.content(plus(stage.position({"T", "M2"}), {50, 20})), Path{"T", "M2"}},
        {"on a node it may not take", stage.on({"T"}), std::nullopt},
        {"on empty canvas", empty, std::nullopt},
    };
    for (const Case& c : cases) {
        Gesture gesture =
            LinkDrag::press(stage.ref(source), stage.on(source), stage.frame(), {"M2", "X3", "X4"});
        moveGesture(gesture, c.to, stage.frame());

        const GestureMarks marks = gestureMarks(gesture, stage.frame());
        // Stops the test here because calling back() on an empty vector is undefined.
        ASSERT_FALSE(marks.shapes.empty()) << c.name;
        // The wire runs from the gate's port, 74 below its centre, to the pointer.
        const auto& wire = std::get<draw::Line>(marks.shapes.back().geometry);
        const Point gate = stage.position(source);
        EXPECT_EQ((Point{wire.x1, wire.y1}), (Point{gate.x, gate.y + 74})) << c.name;
        EXPECT_EQ((Point{wire.x2, wire.y2}), c.to.content) << c.name;
        // Every node it may take is outlined, the one under the pointer in the accent.
        std::vector<Point> outlined;
        std::vector<Point> accented;
        // The last shape is the wire, so the loop ends one short of it. Writing i + 1 on the left
        // avoids subtracting from an unsigned size.
        for (std::size_t i = 0; i + 1 < marks.shapes.size(); ++i) {
            outlined.push_back(centreOf(marks.shapes[i]));
            if (marks.shapes[i].paint.stroke == palette::accent)
                accented.push_back(centreOf(marks.shapes[i]));
        }
        std::vector<Point> expected;
        for (const Path& path : valid) expected.push_back(stage.position(path));
        sortPoints(outlined);
        sortPoints(expected);
        EXPECT_EQ(outlined, expected) << c.name;
        // Left unsorted because at most one point is expected.
        EXPECT_EQ(accented,
                  c.target ? std::vector{stage.position(*c.target)} : std::vector<Point>{})
            << c.name;

        // The outcome names the target by occurrence but the source by node id, and gives the
        // pointer in screen coordinates.
        const GestureOutcome expectedRelease =
            c.target ? GestureOutcome{OpenWireMenu{stage.ref(*c.target), "M1", c.to.screen}}
                     : GestureOutcome{};
        EXPECT_EQ(releaseGesture(gesture, c.to, stage.frame()), expectedRelease) << c.name;
    }
}

TEST(BlockDrag, FollowsThePointerSnappedToOtherBlocksAndDropsOnTheGuideOrTheGrid) {
    // M1's block at (600, 0) stays; M2's, at (600, 400), is dragged by its header.
    Stage stage(withBreaks(doc(kFire), {{"M1", {600, 0, 1}}, {"M2", {600, 400, 2}}}));
    const std::size_t layer = 2;
    // The indices below rely on this order: layer 1 is M1's block and layer 2 is M2's.
    ASSERT_EQ(stage.scene.layers[layer].blockId, "M2");
    const Bounds& box = stage.scene.layers[layer].headerBox;
    // The header box is relative to its block, so the block's origin (600, 400) is added to reach
    // content coordinates.
    const Pointer header =
        stage.content({600 + (box.left + box.right) / 2, 400 + (box.top + box.bottom) / 2});
    struct Case {
        const char* name;
        std::vector<Point> moves; // content offsets; the pointer moves twice as far on screen
        Point drawn;
        std::optional<double> guideX;
        GestureOutcome release;
    };
    // In the first case the pointer brings the block to (603, 437): x snaps to 600 at once, while
    // y is drawn at 437 and only reaches 440 on release. In the second, 853 and 557 drop on 860
    // and 560, the nearest multiples of 20. The third still shows a guide, since the edges line up
    // at 600, but an unchanged origin yields no move.
    const std::vector<Case> cases = {
        {"left edges 3 apart: drawn and dropped on M1's edge; y on the grid",
         {{3, 37}},
         {600, 437},
         600,
         MoveBlock{"M2", {600, 440}}},
        {"far from everything: drawn under the pointer, dropped on the grid",
         {{253, 157}},
         {853, 557},
         std::nullopt,
         MoveBlock{"M2", {860, 560}}},
        {"back where it started: nothing to drop",
         {{40, 0}, {0, 0}},
         {600, 400},
         600,
         std::monostate{}},
    };
    for (const Case& c : cases) {
        Gesture gesture = BlockDrag::press(layer, header, stage.frame());
        Pointer at = header;
        for (const Point by : c.moves) {
            // Each offset is measured from the header, not from the previous move, and is scaled
            // by the zoom: 3 in content is 6 on screen.
            at = stage.screen(plus(header.screen, {by.x * stage.view.k, by.y * stage.view.k}));
            moveGesture(gesture, at, stage.frame());
        }
        // Placed into a copy, so the stage keeps the undragged origins for the frames and cases
        // that follow.
        std::vector<Point> origins = stage.origins;
        std::get<BlockDrag>(gesture).place(origins);
        EXPECT_EQ(origins[layer], c.drawn) << c.name;
        EXPECT_EQ(origins[1], (Point{600, 0})) << c.name;

        const GestureMarks marks = gestureMarks(gesture, stage.frame());
        EXPECT_TRUE(marks.shapes.empty()) << c.name;
        if (c.guideX) {
            ASSERT_EQ(marks.guides.size(), 1u) << c.name;
            const auto& guide = std::get<draw::Line>(marks.guides.front().geometry);
            // The guide is a vertical line through the snapped edge, running the full height of
            // the scene's content.
            const ContentRect& content = stage.scene.content;
            EXPECT_EQ((std::array{guide.x1, guide.y1, guide.x2, guide.y2}),
                      (std::array{*c.guideX, content.y, *c.guideX, content.y + content.height}))
                << c.name;
        } else {
            EXPECT_TRUE(marks.guides.empty()) << c.name;
        }
        EXPECT_EQ(releaseGesture(gesture, at, stage.frame()), c.release) << c.name;
    }
}

} // namespace
} // namespace zorvi::ui
