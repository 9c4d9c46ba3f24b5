/*
 * Turns a drawing command into SVG text appended to the caller's string. appendSvg visits the
 * shape's geometry with a Writer, which emits the matching element; numbers pass through
 * formatNumber and strings through appendXmlText with one shared set of escapes. A group sends its
 * children back into appendSvg, so the nesting of elements follows the nesting of the data. No
 * enclosing svg element is written here.
 */
#include "ui/drawing/svg_writer.hpp"

#include "ui/text/xml_text.hpp"

#include <array>
#include <charconv>

namespace zorvi::ui::draw {
namespace {

// Apostrophes escaped too, so any value fits either quote; malformed bytes
// stay visible as U+FFFD.
constexpr XmlEscapes svgEscapes{
    .apostrophe = true, .carriageReturn = false, .replaceMalformed = true};

// Callers pass raw text, since the value is escaped here; the name goes in as it is and must
// already be a valid attribute name.
void attr(std::string& out, std::string_view name, std::string_view value) {
    out += ' ';
    out += name;
    out += "=\"";
    appendXmlText(out, value, svgEscapes);
    out += '"';
}

void attr(std::string& out, std::string_view name, double value) {
    attr(out, name, formatNumber(value));
}

// An empty fill is written out as "none" because SVG fills shapes black by default. Stroke details
// depend on a stroke colour, and a join or cap appears just for Round, as miter and butt are SVG's
// defaults.
void paintAttrs(std::string& out, const Paint& paint) {
    attr(out, "fill", paint.fill.empty() ? std::string_view("none") : paint.fill);
    if (!paint.stroke.empty()) {
        attr(out, "stroke", paint.stroke);
        attr(out, "stroke-width", paint.strokeWidth);
        if (paint.join == LineJoin::Round) attr(out, "stroke-linejoin", "round");
        if (paint.cap == LineCap::Round) attr(out, "stroke-linecap", "round");
        if (!paint.dash.empty()) {
            std::string pattern;
            for (const double length : paint.dash)
                pattern += (pattern.empty() ? "" : " ") + formatNumber(length);
            attr(out, "stroke-dasharray", pattern);
        }
    }
}

char opLetter(PathStep::Op op) {
    switch (op) {
    case PathStep::MoveTo:
        return 'M';
    case PathStep::LineTo:
        return 'L';
    case PathStep::HorizontalTo:
        return 'H';
    case PathStep::VerticalTo:
        return 'V';
    case PathStep::RelHorizontal:
        return 'h';
    case PathStep::RelVertical:
        return 'v';
    case PathStep::QuadTo:
        return 'Q';
    case PathStep::CubicTo:
        return 'C';
    case PathStep::Close:
        return 'Z';
    }
    // Reached just by a value outside the enumeration. The switch has no default, so compilers can
    // warn when a new step lacks its letter.
    return 'Z';
}

// One overload for each alternative of Shape's variant: a new geometry type without one stops
// std::visit from compiling. Both members are references, so a Writer must not outlive the string
// and the shape it was built from.
struct Writer {
    std::string& out;
    const Paint& paint;

    void operator()(const Path& path) {
        out += "<path";
        attr(out, "d", pathData(path));
        paintAttrs(out, paint);
        out += "/>";
    }
    void operator()(const Rect& rect) {
        out += "<rect";
        attr(out, "x", rect.x);
        attr(out, "y", rect.y);
        attr(out, "width", rect.width);
        attr(out, "height", rect.height);
        if (rect.radius != 0) attr(out, "rx", rect.radius);
        paintAttrs(out, paint);
        out += "/>";
    }
    void operator()(const Circle& circle) {
        out += "<circle";
        attr(out, "cx", circle.cx);
        attr(out, "cy", circle.cy);
        attr(out, "r", circle.r);
        paintAttrs(out, paint);
        out += "/>";
    }
    void operator()(const Ellipse& ellipse) {
        out += "<ellipse";
        attr(out, "cx", ellipse.cx);
        attr(out, "cy", ellipse.cy);
        attr(out, "rx", ellipse.rx);
        attr(out, "ry", ellipse.ry);
        paintAttrs(out, paint);
        out += "/>";
    }
    void operator()(const Line& line) {
        out += "<line";
        attr(out, "x1", line.x1);
        attr(out, "y1", line.y1);
        attr(out, "x2", line.x2);
        attr(out, "y2", line.y2);
        paintAttrs(out, paint);
        out += "/>";
    }
    void operator()(const Polygon& polygon) {
        std::string points;
        for (const Point& p : polygon.points) {
            if (!points.empty()) points += ' ';
            points += formatNumber(p.x) + "," + formatNumber(p.y);
        }
        out += "<polygon";
        attr(out, "points", points);
        paintAttrs(out, paint);
        out += "/>";
    }
    void operator()(const Text& text) {
        out += "<text";
        attr(out, "x", text.x);
        attr(out, "y", text.y);
        attr(out, "text-anchor", text.anchor == Anchor::Middle ? "middle" : "start");
        if (text.baseline == Baseline::Central) attr(out, "dominant-baseline", "central");
        attr(out, "font-size", text.fontSize);
        // 400 is SVG's initial weight and is left out. Inherit likewise writes no family, so the
        // element takes the one that surrounds it.
        if (text.fontWeight != 400) attr(out, "font-weight", std::to_string(text.fontWeight));
        if (text.family == FontFamily::Label) attr(out, "font-family", labelFontFamily);
        if (text.family == FontFamily::Identifier) attr(out, "font-family", identifierFontFamily);
        attr(out, "xml:lang", textLanguage);
        attr(out, "fill", paint.fill);
        out += '>';
        for (const TextRun& run : text.runs) {
            if (run.subscript) {
                out += "<tspan";
                attr(out, "font-size", formatNumber(subscriptScale) + "em");
                attr(out, "dy", formatNumber(subscriptDrop) + "em");
                out += '>';
                appendXmlText(out, run.text, svgEscapes);
                out += "</tspan>";
            } else {
                appendXmlText(out, run.text, svgEscapes);
            }
        }
        out += "</text>";
    }
    void operator()(const Group& group) {
        out += "<g";
        // Offsets of nested groups add up: x 5 inside dx 10 inside dx 100 lands at 115. The
        // group's own paint is not written; its children bring theirs.
        attr(out, "transform",
             "translate(" + formatNumber(group.dx) + "," + formatNumber(group.dy) + ")");
        out += '>';
        for (const Shape& item : group.items) appendSvg(out, item);
        out += "</g>";
    }
};

} // namespace

std::string formatNumber(double value) {
    if (value == 0) return "0"; // also for -0
    // to_chars picks the shorter of fixed and exponent notation, so 100000 gives 1e+05, which SVG
    // numbers allow. A double needs at most 24 characters in this form, so the buffer cannot run
    // out. The locale has no say: the decimal sign is a point on every system.
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

std::string escapeXml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    appendXmlText(out, text, svgEscapes);
    return out;
}

std::string pathData(const Path& path) {
    std::string d;
    // A move to (0, 10), a horizontal line to 5 and a close give "M0 10 H5 Z"; a path without
    // steps gives an empty string.
    for (const PathStep& s : path.steps) {
        if (!d.empty()) d += ' ';
        d += opLetter(s.op);
        for (std::size_t i = 0; i < s.args.size(); ++i) {
            if (i > 0) d += ' ';
            d += formatNumber(s.args[i]);
        }
    }
    return d;
}

void appendSvg(std::string& out, const Shape& shape) {
    std::visit(Writer{out, shape.paint}, shape.geometry);
}

} // namespace zorvi::ui::draw
