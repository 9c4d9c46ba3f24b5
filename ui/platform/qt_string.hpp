#pragma once
// UTF-8 text of the value core as a Qt string.

#include <QString>
#include <string_view>

namespace zorvi::ui {

inline QString qtString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace zorvi::ui
