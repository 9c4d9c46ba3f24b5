#pragma once
// Palette colours as Qt colours, for the results panel's painting and models.

#include "ui/drawing/palette.hpp"

#include <QColor>
#include <QString>
#include <string_view>

namespace zorvi::ui {

inline QColor qtColor(std::string_view hex) {
    return QColor(QString::fromLatin1(hex.data(), static_cast<qsizetype>(hex.size())));
}

inline QString qtString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace zorvi::ui
