// The canvas's gestures as plain values: pressed, moved and released over a
// scene the way the widget feeds them, without a widget.

#include "tests/support/editing_fixtures.hpp"
#include "ui/canvas/gestures/gesture.hpp"
#include "ui/layout/tree_layout.hpp"

#include <gtest/gtest.h>

namespace zorvi::ui {
namespace {

using testing::doc;
using Path = std::vector<std::string>;

const draw::CharWidth fixedWidth = [](char32_t) { return 12.0; };

const std::vector<std::string> kFire = {"T or M1 M2", "M1 and X1 X2", "M2 or X3 X4", "X1",
                                        "X2",         "X3",           "X4"};

// A scene seen through a camera that is neither at the origin nor at 100 %,
// so that a gesture mixing screen and content coordinates shows it.
struct Stage {
    CanvasScene scene;
    ViewTransform view{50, 20, 2};
    std::vector<Point> origins = documentOrigins(scene);

    explicit Stage(const Project& project)
        : scene(buildCanvasScene(project, layoutWithBlocks(project), fixedWidth)) {}

    CanvasFrame frame() const { return {scene, view, origins, 800, 600}; }
    Pointer screen(Point at) const { return {at, toContent(view, at)}; }
    Pointer content(Point at) const { return {toScreen(view, at), at}; }
    Pointer on(const Path& path) const {
        return content(contentPosition(scene, *findPath(scene, path), origins));
    }
};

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
        std::vector<GestureOutcome> steps; // one per move
        GestureOutcome release;
    };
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
        Point last = c.press.screen;
        for (std::size_t i = 0; i < c.moves.size(); ++i) {
            last = plus(c.press.screen, c.moves[i]);
            EXPECT_EQ(moveGesture(gesture, stage.screen(last), stage.frame()), c.steps[i])
                << c.name << ", move " << i;
        }
        EXPECT_EQ(releaseGesture(gesture, stage.screen(last), stage.frame()), c.release) << c.name;
    }
}

TEST(RubberBand, DrawsTheBandEitherWayAndZoomsToWhereItIsReleased) {
    const Stage stage(doc(kFire));
    struct Case {
        const char* name;
        Point from, to, release; // screen
        ContentRect drawn;       // screen, after the move to `to`
        GestureOutcome outcome;
    };
    // The band from (100, 100) to (300, 200) is content (25, 40) to (125, 90):
    // 8 × 12 times the viewport, so held at the 2.5 limit and centred.
    const ZoomTo zoomed{{212.5, 137.5, 2.5}};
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
        EXPECT_EQ(gestureMarks(gesture, stage.frame()).rubberBand, c.drawn) << c.name;
        EXPECT_EQ(releaseGesture(gesture, stage.screen(c.release), stage.frame()), c.outcome)
            << c.name;
    }
}

} // namespace
} // namespace zorvi::ui
