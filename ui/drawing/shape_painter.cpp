/*
 * Paints drawing shapes through QPainter. paintShape() visits a shape's geometry with a small
 * visitor that sets pen and brush from the shape's paint, makes the matching Qt call, and comes
 * back to paintShape() for the items of a group. Colours arrive as CSS text and are parsed by
 * cssColor(); text is measured run by run before it is drawn. Parsed colours, fonts and text
 * widths are cached per thread, so painting on several threads needs no lock here. Outside groups
 * the painter's pen, brush and font are left as the last shape set them.
 */
#include "ui/drawing/shape_painter.hpp"

#include "ui/drawing/drawn_text.hpp"

#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPair>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <unordered_map>

namespace zorvi::ui::draw {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes the digits after "#". A short digit is doubled by the factor 17 (f gives 255, 1 gives 17),
// and a pair such as d9 gives 13 * 16 + 9 = 217. Of eight digits the last two are alpha, as in
// CSS, whereas Qt's own parser expects alpha first. Any other length or character gives an invalid
// colour.
QColor hexColor(std::string_view digits) {
    std::vector<int> values;
    for (const char c : digits) {
        const int d = hexDigit(c);
        if (d < 0) return {};
        values.push_back(d);
    }
    switch (values.size()) {
    case 3:
        return QColor(values[0] * 17, values[1] * 17, values[2] * 17);
    case 6:
    case 8: {
        QColor color(values[0] * 16 + values[1], values[2] * 16 + values[3],
                     values[4] * 16 + values[5]);
        if (values.size() == 8) color.setAlpha(values[6] * 16 + values[7]);
        return color;
    }
    default:
        return {};
    }
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

QColor rgbaColor(std::string_view inner) {
    // Alpha starts at 1, so the three parts of an rgb() colour give an opaque one.
    double parts[4] = {0, 0, 0, 1};
    int count = 0;
    while (count < 4) {
        const std::size_t comma = inner.find(',');
        const std::string_view part = trim(inner.substr(0, comma));
        const auto [end, error] =
            std::from_chars(part.data(), part.data() + part.size(), parts[count]);
        // The number must fill the whole part, so "50%" makes the colour invalid. from_chars skips
        // no blanks, which is why the part is trimmed first.
        if (error != std::errc() || end != part.data() + part.size()) return {};
        ++count;
        if (comma == std::string_view::npos) break;
        inner.remove_prefix(comma + 1);
    }
    if (count < 3) return {};
    QColor color;
    // Channels are written as 0 to 255 and scaled to the 0 to 1 that Qt takes; alpha is already in
    // that range.
    color.setRgbF(static_cast<float>(parts[0] / 255), static_cast<float>(parts[1] / 255),
                  static_cast<float>(parts[2] / 255), static_cast<float>(parts[3]));
    return color;
}

// The few colours a drawing uses, each read once per thread rather than once
// per shape.
QColor knownColor(const std::string& text) {
    thread_local std::unordered_map<std::string, QColor> colors;
    const auto found = colors.find(text);
    if (found != colors.end()) return found->second;
    const QColor color = cssColor(text);
    // A full table stops growing instead of dropping entries: further colours are still right, but
    // parsed on each use. Unreadable colours are remembered as well.
    if (colors.size() < 256) colors.emplace(text, color);
    return color;
}

// An unreadable colour paints nothing; Qt would paint an invalid one black.
QPen penFor(const Paint& paint) {
    const QColor color = knownColor(paint.stroke);
    if (!color.isValid()) return Qt::NoPen;
    QPen pen(color, paint.strokeWidth);
    // Join and cap are both set because Qt's defaults, bevel and square, differ from the miter and
    // butt of SVG.
    pen.setJoinStyle(paint.join == LineJoin::Round ? Qt::RoundJoin : Qt::MiterJoin);
    pen.setCapStyle(paint.cap == LineCap::Round ? Qt::RoundCap : Qt::FlatCap);
    // A zero width cannot divide the dash lengths, so such a pen stays solid.
    if (!paint.dash.empty() && paint.strokeWidth > 0) {
        // Qt measures dashes in pen widths, SVG in user units.
        QList<qreal> pattern;
        // Dashes of 6 and 4 at width 2 become 3 and 2.
        for (const double length : paint.dash) pattern.append(length / paint.strokeWidth);
        if (pattern.size() % 2) pattern.append(pattern); // SVG repeats an odd list
        pen.setDashPattern(pattern);
    }
    return pen;
}

QBrush brushFor(const std::string& fill) {
    const QColor color = knownColor(fill);
    if (!color.isValid()) return Qt::NoBrush;
    return QBrush(color);
}

// `at` follows the current point, because the one-axis and relative steps give only part of the
// next one.
QPainterPath painterPath(const Path& path) {
    QPainterPath out;
    QPointF at;
    for (const PathStep& step : path.steps) {
        const PathArgs& a = step.args;
        switch (step.op) {
        case PathStep::MoveTo:
            at = {a[0], a[1]};
            out.moveTo(at);
            break;
        case PathStep::LineTo:
            at = {a[0], a[1]};
            out.lineTo(at);
            break;
        case PathStep::HorizontalTo:
            at.setX(a[0]);
            out.lineTo(at);
            break;
        case PathStep::VerticalTo:
            at.setY(a[0]);
            out.lineTo(at);
            break;
        case PathStep::RelHorizontal:
            at.rx() += a[0];
            out.lineTo(at);
            break;
        case PathStep::RelVertical:
            at.ry() += a[0];
            out.lineTo(at);
            break;
        case PathStep::QuadTo:
            // Control points come first in the arguments and the end point last, as in SVG path
            // data.
            at = {a[2], a[3]};
            out.quadTo({a[0], a[1]}, at);
            break;
        case PathStep::CubicTo:
            at = {a[4], a[5]};
            out.cubicTo({a[0], a[1]}, {a[2], a[3]}, at);
            break;
        case PathStep::Close:
            out.closeSubpath();
            at = out.currentPosition();
            break;
        }
    }
    return out;
}

QStringList familiesFor(FontFamily family) {
    if (family == FontFamily::Identifier)
        return {"Menlo", "Consolas", "DejaVu Sans Mono", "Noto Sans Mono CJK SC", "monospace"};
    // "Noto Sans CJK SC" before the generic family: without it the Han
    // fallback is the Japanese face under a non-Chinese locale.
    return {"PingFang SC", "Microsoft YaHei", "Noto Sans CJK SC", "DejaVu Sans", "sans-serif"};
}

// Text smaller than this many device pixels is left out: it cannot be read,
// and shaping it would take most of a frame when a large tree is zoomed out.
constexpr double smallestReadableText = 3;

// A large tree asks for the same few fonts and the same label widths thousands
// of times per frame; both are kept per thread (exports paint on a worker).
class TextCache {
public:
    // The metrics are made for the same device as the font, so measured widths agree with what is
    // drawn there.
    struct Face {
        QFont font;
        QFontMetricsF metrics;
    };

    // The device's resolution is part of the key because fontFor() turns pixels into points with
    // it. Faces are held by pointer, so a returned reference stays valid when the list grows;
    // paintText() relies on this when it asks for a subscript face while still using the base one.
    const Face& face(FontFamily family, double pixelSize, int weight, const QPaintDevice* device) {
        const Key key{family, pixelSize, weight, device ? device->logicalDpiY() : 96};
        for (const auto& [known, face] : faces_)
            if (known == key) return *face;
        QFont font = fontFor(family, pixelSize, weight, device);
        faces_.emplace_back(key, std::make_unique<Face>(Face{font, QFontMetricsF(font, device)}));
        return *faces_.back().second;
    }

    // The face's address can serve as a key because faces are not removed while the cache lives.
    double width(const Face& face, const QString& text) {
        const auto key = qMakePair(&face, text);
        const auto found = widths_.constFind(key);
        if (found != widths_.constEnd()) return *found;
        // Empties the whole table once it has outgrown the limit, which bounds the memory; widths
        // still in use are simply measured again.
        if (widths_.size() > maxWidths) widths_.clear();
        const double width = face.metrics.horizontalAdvance(text);
        widths_.insert(key, width);
        return width;
    }

    static TextCache& local() {
        thread_local TextCache cache;
        return cache;
    }

private:
    struct Key {
        FontFamily family;
        double pixelSize;
        int weight;
        int dpi;
        bool operator==(const Key&) const = default;
    };
    static constexpr qsizetype maxWidths = 100000;

    std::vector<std::pair<Key, std::unique_ptr<Face>>> faces_;
    QHash<QPair<const Face*, QString>, double> widths_;
};

// One measured run waiting to be drawn: `drop` is its distance below the text's baseline, and
// `face` points into the thread's cache.
struct Piece {
    QString text;
    const TextCache::Face* face;
    double drop;
    double width;
};

// Works in two passes, since a centred text needs the width of all its runs before the first can
// be placed.
void paintText(QPainter& painter, const Text& text, const QColor& color, TextRendering rendering) {
    if (!color.isValid()) return;
    // m22 is the vertical scale of a view that only zooms and pans. At a zoom of 0.25 an 11 pixel
    // text measures 2.75 and is left out, at 0.3 it measures 3.3 and is drawn. Testing this first
    // also saves the font and width lookups.
    if (text.fontSize * std::abs(painter.worldTransform().m22()) < smallestReadableText) return;
    TextCache& cache = TextCache::local();
    const TextCache::Face& base =
        cache.face(text.family, text.fontSize, text.fontWeight, painter.device());
    std::vector<Piece> pieces;
    pieces.reserve(text.runs.size());
    double width = 0;
    double drop = 0; // a lowered run stays lowered, as with SVG's dy
    for (const TextRun& run : drawnRuns(text.runs)) {
        const TextCache::Face* face = &base;
        if (run.subscript) {
            const double size = text.fontSize * subscriptScale;
            face = &cache.face(text.family, size, text.fontWeight, painter.device());
            drop += size * subscriptDrop;
        }
        QString runText = QString::fromStdString(run.text);
        // Measured before the text is moved into its piece.
        const double runWidth = cache.width(*face, runText);
        width += runWidth;
        pieces.push_back({std::move(runText), face, drop, runWidth});
    }
    double x = text.anchor == Anchor::Middle ? text.x - width / 2 : text.x;
    double y = text.y;
    // Moves the baseline down so that the middle between ascent and descent falls on y: with 11
    // and 3 it moves by 4. The base face decides, so a subscript does not shift the line.
    if (text.baseline == Baseline::Central)
        y += (base.metrics.ascent() - base.metrics.descent()) / 2;
    painter.setPen(color);
    for (const Piece& piece : pieces) {
        const QPointF at(x, y + piece.drop);
        // Here the glyphs become a filled path, so the output holds shapes instead of text that
        // needs its font.
        if (rendering == TextRendering::Outlines) {
            QPainterPath outline;
            outline.addText(at, piece.face->font, piece.text);
            painter.fillPath(outline, color);
        } else {
            painter.setFont(piece.face->font);
            painter.drawText(at, piece.text);
        }
        x += piece.width;
    }
}

// The visitor for a shape's geometry, with one overload per kind; std::visit does not compile if a
// kind has none.
struct Painter {
    QPainter& painter;
    const Paint& paint;
    TextRendering text;

    void strokeAndFill() const {
        painter.setPen(penFor(paint));
        painter.setBrush(brushFor(paint.fill));
    }
    void operator()(const Path& path) const {
        strokeAndFill();
        painter.drawPath(painterPath(path));
    }
    void operator()(const Rect& rect) const {
        strokeAndFill();
        const QRectF box(rect.x, rect.y, rect.width, rect.height);
        if (rect.radius > 0)
            painter.drawRoundedRect(box, rect.radius, rect.radius);
        else
            painter.drawRect(box);
    }
    void operator()(const Circle& circle) const {
        strokeAndFill();
        painter.drawEllipse(QPointF(circle.cx, circle.cy), circle.r, circle.r);
    }
    void operator()(const Ellipse& ellipse) const {
        strokeAndFill();
        painter.drawEllipse(QPointF(ellipse.cx, ellipse.cy), ellipse.rx, ellipse.ry);
    }
    // A line has no area, so the brush is left alone.
    void operator()(const Line& line) const {
        painter.setPen(penFor(paint));
        painter.drawLine(QPointF(line.x1, line.y1), QPointF(line.x2, line.y2));
    }
    void operator()(const Polygon& polygon) const {
        strokeAndFill();
        QPolygonF points;
        points.reserve(static_cast<qsizetype>(polygon.points.size()));
        for (const Point& p : polygon.points) points.append({p.x, p.y});
        // Qt joins the last point to the first, so the list does not repeat it.
        painter.drawPolygon(points);
    }
    // The fill is the text's colour; the stroke is not used.
    void operator()(const Text& shape) const {
        paintText(painter, shape, knownColor(paint.fill), text);
    }
    // The saved state keeps the offset from reaching the shapes after the group, while nested
    // groups add theirs up. Items are drawn with their own paint and the group's is ignored.
    void operator()(const Group& group) const {
        painter.save();
        painter.translate(group.dx, group.dy);
        for (const Shape& item : group.items) paintShape(painter, item, text);
        painter.restore();
    }
};

} // namespace

// Reads "#" colours, rgb() and rgba(). Anything else, a colour name included, gives an invalid
// colour, which the painting code above takes as nothing to paint.
QColor cssColor(std::string_view text) {
    text = trim(text);
    if (text.starts_with('#')) return hexColor(text.substr(1));
    // Cuts the five characters of "rgba(" and the closing bracket, six in all.
    if (text.starts_with("rgba(") && text.ends_with(')'))
        return rgbaColor(text.substr(5, text.size() - 6));
    if (text.starts_with("rgb(") && text.ends_with(')'))
        return rgbaColor(text.substr(4, text.size() - 5));
    return {};
}

QFont fontFor(FontFamily family, double pixelSize, int weight, const QPaintDevice* device) {
    QFont font;
    font.setFamilies(familiesFor(family));
    if (family == FontFamily::Identifier) font.setStyleHint(QFont::Monospace);
    const double dpi = device ? device->logicalDpiY() : 96.0;
    // Set in points because Qt's pixel size is a whole number and would lose the half of 9.5. At
    // 96 dpi 12 pixels are 9 points, at 72 dpi they are 12.
    font.setPointSizeF(pixelSize * 72.0 / dpi);
    font.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 100, 900)));
    return font;
}

void paintShape(QPainter& painter, const Shape& shape, TextRendering text) {
    std::visit(Painter{painter, shape.paint, text}, shape.geometry);
}

// Paints in list order, so a later shape covers an earlier one.
void paintShapes(QPainter& painter, const std::vector<Shape>& shapes, TextRendering text) {
    for (const Shape& shape : shapes) paintShape(painter, shape, text);
}

} // namespace zorvi::ui::draw
