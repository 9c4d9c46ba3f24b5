// The canvas paints the same pixels as the stored renders: the templates, a
// generated 20,000-node document from fitted to full zoom, and a document
// with break blocks in both display modes, each with a selection. The renders
// were made before the scene learned to reuse unchanged occurrences and the
// painter to keep a far view's picture while panning, so that both are held
// to the picture painted afresh.
// Set ZORVI_WRITE_GOLDEN=1 to write them again after a deliberate change.

#include "tests/support/generated_documents.hpp"
#include "ui/canvas/canvas_painter.hpp"
#include "ui/canvas/canvas_scene.hpp"
#include "ui/canvas/entry_animation.hpp"
#include "ui/drawing/label_width.hpp"
#include "ui/editing/operations.hpp"
#include "ui/layout/layout_inputs.hpp"
#include "ui/layout/tree_layout.hpp"
#include "ui/model/templates.hpp"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace zorvi::ui {
namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 500;

struct View {
    std::string name;
    double k = 0;    // 0 fits the whole drawing
    double fx = 0.5; // the point of the content shown in the middle, as fractions
    double fy = 0.5;
    double panX = 0; // then panned by whole pixels, as a drag does
    double panY = 0;
};

// One document painted through one painter, as the canvas paints frame after
// frame: what the painter keeps between frames must not show.
class Renderer {
public:
    Renderer(const Project& project, DisplayMode mode)
        : scene_(buildCanvasScene(project, layoutWithBlocks(project, mode),
                                  draw::measuredLabelWidth())) {}

    const CanvasScene& scene() const { return scene_; }
    void setScene(CanvasScene scene) { scene_ = std::move(scene); }

    ViewTransform viewOf(const View& v) const {
        const ContentRect& c = scene_.content;
        ViewTransform view =
            v.k == 0 ? fitRect({}, c, kWidth, kHeight)
                     : ViewTransform{kWidth / 2.0 - v.k * (c.x + v.fx * c.width),
                                     kHeight / 2.0 - v.k * (c.y + v.fy * c.height), v.k};
        view.tx += v.panX;
        view.ty += v.panY;
        return view;
    }

    QImage render(const View& v) { return render(viewOf(v)); }

    // `entries`: occurrences entering, at `elapsedMs` of their animation.
    QImage render(const ViewTransform& view, const EntryDelays* entries = nullptr,
                  double elapsedMs = 0) {
        CanvasPaintState state;
        state.entries = entries;
        state.entryElapsedMs = elapsedMs;
        state.origins = documentOrigins(scene_);
        if (!scene_.layers.front().nodes.empty()) state.selected = {NodeRef{0, 0}};
        state.view = view;
        QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        painter_.paint(painter, scene_, state, image.size());
        return image;
    }

private:
    CanvasScene scene_;
    CanvasPainter painter_;
};

QImage render(const Project& project, DisplayMode mode, const View& v) {
    return Renderer(project, mode).render(v);
}

void expectGolden(const QImage& image, const std::string& name) {
    const QString path = QString::fromStdString(std::string(ZORVI_GOLDEN_DIR "/") + name + ".png");
    if (qEnvironmentVariableIsSet("ZORVI_WRITE_GOLDEN")) {
        ASSERT_TRUE(image.save(path)) << name;
        return;
    }
    const QImage golden = QImage(path).convertToFormat(image.format());
    ASSERT_FALSE(golden.isNull()) << "no stored render " << name;
    ASSERT_EQ(golden.size(), image.size()) << name;
    int differing = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (golden.pixel(x, y) != image.pixel(x, y)) ++differing;
    EXPECT_EQ(differing, 0) << name;
}

TEST(CanvasGoldenRender, TemplatesFitted) {
    for (const TemplateInfo& info : templateList()) {
        const ProjectResult made = createFromTemplate(info.key, "2024-05-01T08:30:00.000Z");
        const Project& project = std::get<Project>(made);
        expectGolden(render(project, DisplayMode::Full, {"fit"}),
                     "template-" + std::string(info.key));
        expectGolden(render(project, DisplayMode::Full, {"near", 1.2, 0.5, 0.3}),
                     "template-" + std::string(info.key) + "-near");
    }
}

TEST(CanvasGoldenRender, GeneratedDocumentAtSeveralZooms) {
    Renderer renderer(testing::generateDocument(20000, 8), DisplayMode::Full);
    // Far views in a row, panned by whole pixels, then back in.
    const std::vector<View> views{{"fit"},
                                  {"fit-panned", 0, 0.5, 0.5, 37, -5},
                                  {"fit-panned-more", 0, 0.5, 0.5, -120, 200},
                                  {"tiny", 0.007, 0.45, 0.5},
                                  {"tiny-panned", 0.007, 0.45, 0.5, 260, 3},
                                  {"far", 0.02, 0.5, 0.5},
                                  {"overview", 0.1, 0.3, 0.6},
                                  {"middle", 0.4, 0.5, 0.8},
                                  {"full", 1, 0.3, 0.4},
                                  {"close", 1.6, 0.62, 0.9},
                                  {"fit-again", 0, 0.5, 0.5, 11, 0}};
    for (const View& v : views) expectGolden(renderer.render(v), "generated-20000-" + v.name);
}

TEST(CanvasGoldenRender, BreakBlocksInBothDisplayModes) {
    const Project project = testing::generateDocument(600, 3, 7);
    for (const auto& [mode, name] :
         {std::pair{DisplayMode::Full, "full"}, std::pair{DisplayMode::Transfer, "transfer"}})
        for (const View& v : {View{"fit"}, View{"near", 0.8, 0.8, 0.7}})
            expectGolden(render(project, mode, v), "blocks-" + std::string(name) + "-" + v.name);
}

// What a painter keeps for a scene (the far picture, the texts in view) goes
// with the scene: after every label is renamed, a painter that painted the
// document before paints what a fresh one does, close up and fitted.
TEST(CanvasGoldenRender, AnEditedDocumentIsPaintedAsAFreshPainterPaintsIt) {
    const Project before = testing::generateDocument(600, 3, 7);
    Project after = before;
    for (const Node& node : before.nodes) after = *rename(after, node.id(), node.id() + " 改");
    ASSERT_TRUE(sameLayoutInputs(before, after));
    for (const View& v : {View{"near", 0.8, 0.8, 0.7}, View{"fit"}}) {
        Renderer kept(before, DisplayMode::Full);
        kept.render(v);
        kept.setScene(updateCanvasScene(kept.scene(), before, after, draw::measuredLabelWidth()));
        const QImage edited = kept.render(v);
        EXPECT_TRUE(edited == Renderer(after, DisplayMode::Full).render(v)) << v.name;
        if (v.k != 0) { // close up the new labels show
            EXPECT_FALSE(edited == Renderer(before, DisplayMode::Full).render(v)) << v.name;
        }
    }
}

// After an edit that moves something in one break block, the far pictures a
// painter keeps of the layers the edit left alone serve again, and the
// picture is the one a fresh painter makes of a fresh scene.
TEST(CanvasGoldenRender, AfterAnEditThatMovesSomethingAPainterPaintsWhatAFreshOneDoes) {
    const Project before = testing::generateDocument(600, 3, 7);
    ASSERT_TRUE(before.breaks && !before.breaks->empty());
    const Project after = *addChild(before, before.breaks->front().first, NodeKind::Basic);
    const BlockedLayout layoutBefore = layoutWithBlocks(before, DisplayMode::Full);
    Renderer kept(before, DisplayMode::Full);
    const ViewTransform far = kept.viewOf(View{"fit"});
    ASSERT_FALSE(showsNodeDetail(far.k));
    const QImage unedited = kept.render(far);
    kept.setScene(rebuildCanvasScene(kept.scene(), layoutBefore, after,
                                     layoutWithBlocks(after, DisplayMode::Full),
                                     draw::measuredLabelWidth()));
    const QImage edited = kept.render(far);
    EXPECT_TRUE(edited == Renderer(after, DisplayMode::Full).render(far));
    EXPECT_FALSE(edited == unedited);

    // Then every gate's symbol changes and nothing moves: no far picture is
    // the same size as before and still shows the old symbols.
    Project retyped = after;
    for (const Node& node : after.nodes)
        if (node.isGate())
            retyped = *setGateType(retyped, node.id(),
                                   node.gateType() == GateType::Or ? GateType::And : GateType::Or);
    ASSERT_TRUE(sameLayoutInputs(after, retyped));
    kept.setScene(updateCanvasScene(kept.scene(), after, retyped, draw::measuredLabelWidth()));
    const QImage retypedPicture = kept.render(far);
    EXPECT_TRUE(retypedPicture == Renderer(retyped, DisplayMode::Full).render(far));
    EXPECT_FALSE(retypedPicture == edited);
}

// Far out, a layer with occurrences entering is painted each frame and the
// others from their pictures: once the entry has ended, the frame is the
// still picture; while it runs, only the entering layer differs.
TEST(CanvasGoldenRender, AFarViewWithOccurrencesEnteringIsPaintedLayerByLayer) {
    const Project project = testing::generateDocument(600, 3, 7);
    Renderer renderer(project, DisplayMode::Full);
    const ViewTransform far = renderer.viewOf(View{"fit"});
    ASSERT_GE(renderer.scene().layers.size(), 2u);
    EntryDelays entries;
    for (const SceneLayer& layer : renderer.scene().layers)
        entries.emplace_back(layer.nodes.size(), -1.0);
    for (double& delay : entries[1]) delay = 0; // the first block enters
    const QImage still = renderer.render(far);
    EXPECT_TRUE(renderer.render(far, &entries, entry::durationMs + 1) == still);
    EXPECT_FALSE(renderer.render(far, &entries, entry::durationMs / 4) == still);
}

} // namespace
} // namespace zorvi::ui
