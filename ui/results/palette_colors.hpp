#pragma once
// Palette colours as Qt colours, for the results panel's painting and models.

#include "ui/drawing/palette.hpp"
#include "ui/platform/qt_string.hpp"

#include <QColor>
#include <QString>
#include <string_view>

namespace zorvi::ui {

inline QColor qtColor(std::string_view hex) {
    return QColor(QString::fromLatin1(hex.data(), static_cast<qsizetype>(hex.size())));
}

} // namespace zorvi::ui
