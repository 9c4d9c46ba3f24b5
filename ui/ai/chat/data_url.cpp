/*
 * Packs bytes into base64 data URLs and unpacks image ones into pixmaps.
 */
#include "ui/ai/chat/data_url.hpp"

namespace zorvi::ui::ai {

std::string dataUrl(const QByteArray& bytes, const std::string& mimeType) {
    return "data:" + mimeType + ";base64," + bytes.toBase64().toStdString();
}

QPixmap pixmapFromDataUrl(const std::string& url) {
    const std::size_t comma = url.find(',');
    QPixmap pixmap;
    // Only the prefix and a comma are checked; a payload that doesn't decode to a picture also
    // ends as a null pixmap.
    if (!url.starts_with("data:image/") || comma == std::string::npos) return pixmap;
    pixmap.loadFromData(QByteArray::fromBase64(QByteArray::fromStdString(url.substr(comma + 1))));
    return pixmap;
}

} // namespace zorvi::ui::ai
