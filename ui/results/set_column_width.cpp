#include "ui/results/set_column_width.hpp"

#include "ui/results/cell_layout.hpp"

#include <QFontMetricsF>
#include <algorithm>
#include <string>
#include <unordered_map>

namespace zorvi::ui {

double widestSetWidth(const engine::SetFamily& sets, const QString& separator, const QFont& font) {
    // Sets share their events, so each id is measured once; up to 100,000
    // sets then cost a lookup per member.
    std::unordered_map<std::string, double> idWidths;
    const auto idWidth = [&](const std::string& id) {
        auto [at, inserted] = idWidths.try_emplace(id, 0.0);
        if (inserted)
            at->second =
                placeIds({QString::fromStdString(id)}, {}, {}, font, {}, Qt::AlignLeft).width;
        return at->second;
    };
    const double separatorWidth = QFontMetricsF(font).horizontalAdvance(separator);
    double widest = 0;
    for (const engine::SetFamily::Set set : sets) {
        double width = set.empty() ? 0 : separatorWidth * static_cast<double>(set.size() - 1);
        for (const std::string& id : set) width += idWidth(id);
        widest = std::max(widest, width);
    }
    return widest;
}

} // namespace zorvi::ui
