/*
 * Tests colour parsing directly and checks painting by looking at pixels of in-memory images.
 * Shape lists are drawn on white, a grey threshold turns pixels into ink or background, and the
 * ink's bounding box is compared with the requested coordinates. Tolerances absorb antialiasing
 * and the blank margins of glyphs, so no reference images are needed. Text shapes share the origin
 * (100, 60), which is where those numbers in the expectations come from. The last test compares
 * whole images instead, in both text rendering modes.
 */
#include "ui/drawing/shape_painter.hpp"

#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <gtest/gtest.h>
#include <optional>

namespace zorvi::ui::draw {
namespace {

TEST(ShapePainter, CssColors) {
    const struct {
        const char* text;
        std::optional<QColor> expected; // none: invalid
    } cases[] = {
        {"#111", QColor(17, 17, 17)},
        {"#fff", QColor(255, 255, 255)},
        {"#C2338B", QColor(0xC2, 0x33, 0x8B)},
        {"#c2338b", QColor(0xC2, 0x33, 0x8B)},
        {"#FBEDF580", QColor(0xFB, 0xED, 0xF5, 0x80)},
        {"  #555 ", QColor(0x55, 0x55, 0x55)},
        {"rgb(1, 2, 3)", QColor(1, 2, 3)},
        {"rgba(194,51,139,0.5)", QColor(194, 51, 139, 128)},
        {"rgba(0, 0, 0, 0)", QColor(0, 0, 0, 0)},
        {"", std::nullopt},
        {"#12", std::nullopt},
        {"#12345", std::nullopt},
        {"#ggg", std::nullopt},
        {"red", std::nullopt},
        {"rgba(1, 2)", std::nullopt},
        {"rgba(1, 2, x, 1)", std::nullopt},
        {"rgb(1, 2, 3", std::nullopt},
    };
    for (const auto& c : cases) {
        const QColor color = cssColor(c.text);
        if (!c.expected) {
            EXPECT_FALSE(color.isValid()) << c.text;
            // An empty optional has no channels to compare, so an invalid case ends here.
            continue;
        }
        ASSERT_TRUE(color.isValid()) << c.text;
        EXPECT_EQ(color.red(), c.expected->red()) << c.text;
        EXPECT_EQ(color.green(), c.expected->green()) << c.text;
        EXPECT_EQ(color.blue(), c.expected->blue()) << c.text;
        // Alpha 0.5 of 255 is 127.5, so the tolerance of 1 accepts rounding either way.
        EXPECT_NEAR(color.alpha(), c.expected->alpha(), 1) << c.text;
    }
}

// The fill has to come first because a new QImage has uninitialised pixels, which `dark` could
// take for ink.
QImage painted(const std::vector<Shape>& shapes, int width = 200, int height = 120) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    paintShapes(painter, shapes);
    return image;
}

// Colour #111 has grey value 17 and white 255, so an antialiased edge pixel counts as ink once a
// little more than half of it is covered. The coordinates must lie inside the image.
bool dark(const QImage& image, int x, int y) {
    return qGray(image.pixel(x, y)) < 128;
}

// The box around every dark pixel within columns [x0, x1); none when blank.
std::optional<QRect> inkBox(const QImage& image, int x0 = 0, int x1 = -1) {
    if (x1 < 0) x1 = image.width();
    // A default QRect is null, and uniting it with a pixel gives just that pixel, so the first
    // dark pixel starts the box. If it is still null after the loops, there was no ink.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = x0; x < x1; ++x)
            if (dark(image, x, y)) box |= QRect(x, y, 1, 1);
    if (box.isNull()) return std::nullopt;
    return box;
}

TEST(ShapePainter, ShapesLandWhereTheirCoordinatesSay) {
    // The strings are stroke, then fill, followed by the stroke width; an empty string means that
    // part is not painted.
    const Paint filled{"", "#111", 0};
    const Paint outlined{"#111", "#fff", 2};
    const QImage image = painted({
        {Rect{10, 20, 30, 40, 0}, filled},
        {Circle{100, 40, 15}, outlined},
        {Group{150, 30, {{Ellipse{0, 0, 10, 5}, filled}}}, {}},
        {Line{10, 100, 190, 100}, {"#111", "", 2}},
    });
    // The samples keep clear of blurred edges. The rectangle spans x 10 to 40, so 5 and 45 miss it
    // by five. The circle's stroke of width 2 covers radii 14 to 16 around x = 100, which puts
    // columns 85 and 115 in the ink. The ellipse reaches down to y = 35 and the line covers y 99
    // to 101.
    const struct {
        int x, y;
        bool dark;
    } pixels[] = {
        {25, 40, true},                    // inside the filled rect
        {5, 40, false},                    // left of it
        {45, 40, false},                   // right of it
        {100, 40, false},                  // the circle's white inside
        {115, 40, true},                   // its outline
        {85, 40, true},   {150, 30, true}, // the ellipse, moved by its group
        {150, 40, false},                  // below its radius
        {60, 100, true},                   // the line
        {60, 105, false},
    };
    for (const auto& p : pixels) EXPECT_EQ(dark(image, p.x, p.y), p.dark) << p.x << "," << p.y;
    // No colour paints nothing.
    const QImage blank = painted({{Rect{0, 0, 200, 120, 0}, {"", "nonsense", 0}}});
    // The rectangle covers the whole image, so a dark fallback for the empty stroke or the
    // unreadable fill would show up as ink.
    EXPECT_FALSE(inkBox(blank));
}

// With a period of 9, dashes cover x 0 to 5 and 9 to 14. Qt counts dash lengths in pen widths, so
// passing 5 and 4 on unchanged with a pen of 2 would give a dash from 0 to 10, and the sample at 7
// would be dark.
TEST(ShapePainter, DashesAreMeasuredInUnitsLikeSvg) {
    const QImage image = painted({{Line{0, 10, 40, 10}, {"#111", "", 2, {}, {}, {5, 4}}}});
    // Dashes of 5 and gaps of 4 units whatever the pen width.
    for (const auto& [x, isDark] : {std::pair{2, true}, {7, false}, {11, true}, {16, false}})
        EXPECT_EQ(dark(image, x, 10), isDark) << x;
}

Shape text(std::vector<TextRun> runs, Anchor anchor, Baseline baseline, double size,
           FontFamily family = FontFamily::Label) {
    return {Text{100, 60, std::move(runs), anchor, baseline, size, 400, family}, {"", "#111", 0}};
}

// QRect::bottom() is the last inked row, so capitals standing on y = 60 end in row 59, which the
// tolerance of 1 allows. The wider tolerance of 3 elsewhere leaves room for the side bearings of
// the glyphs.
TEST(ShapePainter, TextAnchorsAndBaselines) {
    // Middle: the ink is centred on x; start: it begins at x.
    const auto middle =
        inkBox(painted({text({{"最小割集", false}}, Anchor::Middle, Baseline::Alphabetic, 24)}));
    ASSERT_TRUE(middle);
    EXPECT_NEAR(middle->center().x(), 100, 3);
    const auto start =
        inkBox(painted({text({{"HX", false}}, Anchor::Start, Baseline::Alphabetic, 24)}));
    ASSERT_TRUE(start);
    EXPECT_NEAR(start->left(), 100, 3);
    // Alphabetic: capitals stand on y. Central: they are centred on it.
    EXPECT_NEAR(start->bottom(), 60, 1);
    const auto central =
        inkBox(painted({text({{"HX", false}}, Anchor::Start, Baseline::Central, 24)}));
    ASSERT_TRUE(central);
    EXPECT_NEAR(central->center().y(), 60, 3);
}

TEST(ShapePainter, SubscriptIsSmallerAndLowered) {
    // The expected drop is 40 * 0.72 * 0.16, about 4.6 pixels. A size this large keeps it well
    // above the tolerance of 1.5, so an unlowered subscript fails.
    const double size = 40;
    const Shape id = text({{"H", false}, {"11", true}}, Anchor::Start, Baseline::Alphabetic, size,
                          FontFamily::Identifier);
    const QImage image = painted({id}, 260, 120);
    const QFont font = fontFor(FontFamily::Identifier, size, 400, &image);
    // The subscript starts where the advance of "H" ends, so this column separates the two ink
    // boxes. Measuring against the image makes the metrics use its resolution.
    const int split = 100 + static_cast<int>(QFontMetricsF(font, &image).horizontalAdvance("H"));
    const auto letter = inkBox(image, 0, split);
    const auto digits = inkBox(image, split);
    ASSERT_TRUE(letter && digits);
    // Lowered by 0.16 of the subscript size (0.72 of the text's).
    EXPECT_NEAR(digits->bottom() - letter->bottom(), size * subscriptScale * subscriptDrop, 1.5);
    EXPECT_LT(digits->height(), letter->height() * 0.85);
}

// Glyph index 0 is a font's missing-glyph box. Laying the text out is enough to learn the chosen
// glyphs, so nothing is painted.
TEST(ShapePainter, ChineseLabelsHaveGlyphs) {
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    for (const FontFamily family : {FontFamily::Label, FontFamily::Identifier}) {
        QTextLayout layout(QStringLiteral("顶事件最小割集"), fontFor(family, 12, 600, &image));
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        // Font fallback can split the text into several runs, and each run reports the face that
        // really supplies its glyphs.
        for (const QGlyphRun& run : layout.glyphRuns()) {
            const std::string face = run.rawFont().familyName().toStdString();
            for (const quint32 glyph : run.glyphIndexes()) EXPECT_NE(glyph, 0u) << face;
            // The Japanese face draws some Han characters in other shapes.
            EXPECT_EQ(face.find("JP"), std::string::npos) << face;
        }
    }
}

TEST(ShapePainter, TextShowsWhatTheSvgShows) {
    // Control characters would be missing-glyph boxes and a tab a wide gap;
    // SVG viewers drop the first and collapse white space.
    const struct {
        const char* what;
        std::string text;
        std::string shown;
    } cases[] = {
        {"control characters", "阀门\x01密封\x1F失效", "阀门密封失效"},
        {"a tab", "阀门\t失效", "阀门 失效"},
        {"line breaks", "阀门\r\n失效", "阀门失效"},
        {"spaces at the ends and in a row", "  阀门  失效 ", "阀门 失效"},
    };
    for (const TextRendering rendering : {TextRendering::Glyphs, TextRendering::Outlines}) {
        for (const auto& c : cases) {
            const auto image = [&](const std::string& label) {
                QImage out(300, 120, QImage::Format_ARGB32_Premultiplied);
                out.fill(Qt::white);
                QPainter painter(&out);
                paintShape(painter,
                           text({{label, false}}, Anchor::Middle, Baseline::Alphabetic, 20),
                           rendering);
                return out;
            };
            // The comparison is exact. Since the text is centred, even an invisible leftover such
            // as a space at one end would shift the glyphs and make the images differ.
            EXPECT_TRUE(image(c.text) == image(c.shown)) << c.what;
        }
    }
}

} // namespace
} // namespace zorvi::ui::draw
