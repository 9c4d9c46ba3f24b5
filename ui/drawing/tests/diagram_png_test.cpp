/*
 * Checks the PNG export by decoding its bytes and looking at size, pixels and resolution tag. The
 * expected pixel sizes are worked out by hand, and shapes are probed at canvas positions converted
 * to pixels. Text is judged by its amount of ink, since exact glyph pixels depend on the installed
 * fonts. The resolution tag is read straight from the file's chunks.
 */
#include "tests/support/layout_fixtures.hpp"
#include "ui/drawing/diagram_png.hpp"
#include "ui/drawing/shape_painter.hpp"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtEndian>
#include <gtest/gtest.h>
#include <optional>

namespace zorvi::ui {
namespace {

using testing::tree;

// The size is the page times the scale, rounded. 6000 x 3 would be 18000, so the scale drops to
// 16000 / 6000 and the height becomes 100 x 2.667, rounded to 267.
TEST(DiagramPng, RasterSize) {
    const struct {
        double width, height, scale;
        int expectedWidth, expectedHeight;
    } cases[] = {
        {196, 196, 1, 196, 196},
        {196, 196, 3, 588, 588},
        {10.4, 10.6, 1, 10, 11},
        // The longer side is held at 16000 pixels, the other keeps the ratio.
        {6000, 100, 3, 16000, 267},
        {100, 6000, 3, 267, 16000},
        {8000, 8000, 2, 16000, 16000},
        {8000.5, 10, 2, 16000, 20},
        // A page without area still gives one pixel.
        {0, 0, 2, 1, 1},
        {-5, 10, 1, 1, 10},
    };
    for (const auto& c : cases) {
        const RasterSize size = rasterSize(c.width, c.height, c.scale);
        EXPECT_EQ(size.width, c.expectedWidth) << c.width << "x" << c.height << "@" << c.scale;
        EXPECT_EQ(size.height, c.expectedHeight) << c.width << "x" << c.height << "@" << c.scale;
    }
    EXPECT_DOUBLE_EQ(effectiveScale(6000, 100, 3), 16000.0 / 6000);
    EXPECT_DOUBLE_EQ(effectiveScale(6000, 100, 2), 2);
}

// The checks here are EXPECTs because an ASSERT needs a function returning void. Undecodable data
// therefore comes back as a null image of size 0, which a caller's size check catches.
QImage decoded(const QByteArray& png) {
    EXPECT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n"));
    QImage image;
    EXPECT_TRUE(image.loadFromData(png, "png"));
    return image;
}

TEST(DiagramPng, EmptyPageIsWhite) {
    for (const double scale : {1.0, 2.0}) {
        const QImage image = decoded(diagramPng(diagramPicture(Project{}), scale));
        ASSERT_EQ(image.width(), static_cast<int>(196 * scale));
        ASSERT_EQ(image.height(), static_cast<int>(196 * scale));
        EXPECT_TRUE(image.hasAlphaChannel());
        // One flag for the whole image, so a wrong page reports a single failure and not one per
        // pixel.
        bool allWhite = true;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                allWhite = allWhite && image.pixel(x, y) == qRgba(255, 255, 255, 255);
        EXPECT_TRUE(allWhite) << scale;
    }
}

TEST(DiagramPng, CappedPictureIsShrunkNotRefused) {
    DiagramPicture wide;
    wide.width = 6000;
    wide.height = 100;
    wide.shapes.push_back({draw::Rect{0, 0, 6000, 100, 0}, {"", "#fff", 0}});
    // Drawn from 5900 to 6000 units, which the reduced scale of 2.667 puts at pixels 15733 to
    // 16000. Pixel 15990 lies inside it, pixel 15000 on the white before it.
    wide.shapes.push_back({draw::Rect{5900, 0, 100, 100, 0}, {"", "#111", 0}});
    const QImage image = decoded(diagramPng(wide, 3));
    ASSERT_EQ(image.width(), 16000);
    ASSERT_EQ(image.height(), 267);
    // The whole page is there, stretched: its dark right end too.
    EXPECT_EQ(image.pixel(15990, 100), qRgba(17, 17, 17, 255));
    EXPECT_EQ(image.pixel(15000, 100), qRgba(255, 255, 255, 255));
}

TEST(DiagramPng, ShapesWhereTheSvgPutsThem) {
    // T at (0, 0) over X1 at (0, 120); the page starts at (-114, -92).
    const DiagramPicture picture = diagramPicture(tree("T: X1"));
    const double scale = 2;
    const QImage image = decoded(diagramPng(picture, scale));
    ASSERT_EQ(image.width(), 456);
    // Takes canvas units and gives the grey value, 0 for black. The box's left edge at (-56, 10)
    // is read at pixel ((-56 + 114) x 2, (10 + 92) x 2) = (116, 204).
    const auto at = [&](double x, double y) {
        return qGray(image.pixel(static_cast<int>((x - picture.x) * scale),
                                 static_cast<int>((y - picture.y) * scale)));
    };
    const struct {
        const char* what;
        double x, y;
        bool dark;
    } points[] = {
        {"box, left edge", -56, 10, true},
        {"box, top edge", -40, -24, true},
        {"inside the box, beside the text", -50, 10, false},
        {"stem under the box", 0, 31, true},
        {"circle, right edge", 28, 120, true},
        {"circle, bottom", 0, 148, true},
        {"inside the circle, under the id", 0, 140, false},
        {"page corner", -110, -88, false},
        {"beside the gate symbol", 30, 54, false},
    };
    for (const auto& p : points) EXPECT_EQ(at(p.x, p.y) < 128, p.dark) << p.what;
    // The identifiers and the gate's "T" are painted: ink right of the box
    // where the id sits (x + 60, y + 24) and on the circle's centre line.
    int idInk = 0;
    // Half a unit is one pixel at scale 2, so the loops visit every pixel of the area. Some ink is
    // enough, because the letter shapes vary with the font.
    for (double x = 60; x < 68; x += 0.5)
        for (double y = 16; y < 24; y += 0.5) idInk += at(x, y) < 128;
    EXPECT_GT(idInk, 0);
    int leafInk = 0;
    for (double x = -8; x < 8; x += 0.5)
        for (double y = 114; y < 126; y += 0.5) leafInk += at(x, y) < 128;
    EXPECT_GT(leafInk, 0);
}

// Darkness summed over the image, in pixels of full ink.
double ink(const QImage& image) {
    // White adds 0 and black 1, while a half-covered edge pixel adds its share; text in #111 adds
    // up to 238 / 255 per pixel.
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) sum += (255 - qGray(image.pixel(x, y))) / 255.0;
    return sum;
}

TEST(DiagramPng, LabelsWeighWhatTheirOutlinesWeigh) {
    // SVG renderers fill the glyphs' outlines. Cached glyphs of the CFF faces
    // (Noto CJK) came out a fifth or more heavier, near bold beside the SVG.
    const std::string label = "主给水泵全部失效 Pump";
    for (const int weight : {400, 500, 600}) {
        for (const double scale : {1.0, 2.0, 3.0}) {
            DiagramPicture picture;
            picture.width = 240;
            picture.height = 40;
            picture.shapes = {
                {draw::Rect{0, 0, 240, 40, 0}, {"", "#fff", 0}},
                {draw::Text{10,
                            26,
                            {{label, false}},
                            draw::Anchor::Start,
                            draw::Baseline::Alphabetic,
                            12,
                            weight,
                            draw::FontFamily::Label},
                 {"", "#111", 0}},
            };
            // The reference draws the same label at the same place, scale and colour by filling
            // its outline, so that the colour's share cancels out in the ratio.
            const QImage png = decoded(diagramPng(picture, scale));
            QImage outlines(png.size(), QImage::Format_ARGB32_Premultiplied);
            outlines.fill(Qt::white);
            QPainter painter(&outlines);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.scale(scale, scale);
            QPainterPath path;
            // The font is built for the image it is drawn on, as fontFor takes the dots per inch
            // from that device.
            path.addText(10, 26, draw::fontFor(draw::FontFamily::Label, 12, weight, &outlines),
                         QString::fromStdString(label));
            painter.fillPath(path, QColor(17, 17, 17));
            painter.end();
            // A label a fifth too heavy gives 1.2 and fails; the 0.05 leaves room for differences
            // in edge smoothing.
            EXPECT_NEAR(ink(png) / ink(outlines), 1, 0.05) << weight << " @" << scale;
        }
    }
}

// The defaulted comparison lets EXPECT_EQ compare it inside an optional, and PrintTo gives
// readable values on failure.
struct Resolution {
    quint32 x, y;
    int unit; // 1: per metre
    bool operator==(const Resolution&) const = default;
};

void PrintTo(const Resolution& r, std::ostream* out) {
    *out << r.x << " x " << r.y << " per unit " << r.unit;
}

// The pHYs chunk as the file holds it; none when the file has none.
std::optional<Resolution> physicalResolution(const QByteArray& png) {
    // Reads four bytes, most significant first as PNG stores them, without a bounds check; the
    // conditions below keep the reads inside the data.
    const auto number = [&](qsizetype at) { return qFromBigEndian<quint32>(png.constData() + at); };
    // Starts behind the 8-byte signature. A chunk is a 4-byte length, a 4-byte type, the data and
    // a 4-byte checksum, so 12 remaining bytes guarantee a readable length and type.
    for (qsizetype at = 8; at + 12 <= png.size();) {
        const quint32 length = number(at);
        // The nine data bytes are x at offset 8, y at 12 and the unit at 16, so the last one read
        // needs 17 bytes from here.
        if (png.mid(at + 4, 4) == "pHYs" && length == 9 && at + 17 <= png.size())
            return Resolution{number(at + 8), number(at + 12),
                              static_cast<unsigned char>(png[at + 16])};
        // The length counts the data alone: the 13-byte header chunk at 8 leads to the next one at
        // 8 + 12 + 13 = 33.
        at += 12 + static_cast<qsizetype>(length);
    }
    return std::nullopt;
}

TEST(DiagramPng, ResolutionTagKeepsThePageSize) {
    // A unit is 1/96 inch at every scale: word processors insert the picture
    // at its page size. 96 dpi is 3779.5 dots per metre.
    DiagramPicture wide;
    // No shapes are needed, as the tag depends on the page size and the scale.
    wide.width = 6000;
    wide.height = 100;
    const struct {
        const char* what;
        DiagramPicture picture;
        double scale;
        quint32 dotsPerMeter;
    } cases[] = {
        {"scale 1: 96 dpi", diagramPicture(Project{}), 1, 3780},
        {"scale 2: 192 dpi", diagramPicture(Project{}), 2, 7559},
        {"scale 3: 288 dpi", diagramPicture(Project{}), 3, 11339},
        {"capped at 16000 pixels: 256 dpi", wide, 3, 10079},
    };
    // The density is rounded after scaling: 3779.53 x 2 gives 7559, where doubling the rounded
    // 3780 would give 7560. The capped page uses its reduced scale, 3779.53 x 2.667, which rounds
    // to 10079.
    for (const auto& c : cases) {
        EXPECT_EQ(physicalResolution(diagramPng(c.picture, c.scale)),
                  (Resolution{c.dotsPerMeter, c.dotsPerMeter, 1}))
            << c.what;
    }
}

} // namespace
} // namespace zorvi::ui
