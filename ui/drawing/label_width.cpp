/*
 * Builds a width function that looks in a cache before asking the font metrics. Both sit behind
 * shared pointers because copying a std::function copies its captures; this way the copies fill
 * one cache, which is changed without a lock.
 */
#include "ui/drawing/label_width.hpp"

#include "ui/drawing/shape_painter.hpp"

#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <memory>

namespace zorvi::ui::draw {

CharWidth measuredLabelWidth() {
    auto cache = std::make_shared<QHash<char32_t, double>>();
    auto metrics = std::make_shared<QFontMetricsF>(fontFor(FontFamily::Label, 12, 400, nullptr));
    return [cache, metrics](char32_t c) {
        const auto found = cache->constFind(c);
        if (found != cache->constEnd()) return *found;
        const char32_t text[] = {c};
        const double width = metrics->horizontalAdvance(QString::fromUcs4(text, 1));
        cache->insert(c, width);
        return width;
    };
}

} // namespace zorvi::ui::draw
