#pragma once
// Images as data URLs: how attachments travel with a message.

#include <QByteArray>
#include <QPixmap>
#include <string>

namespace zorvi::ui::ai {

std::string dataUrl(const QByteArray& bytes, const std::string& mimeType);
// Null for anything that is not a base64 image data URL.
QPixmap pixmapFromDataUrl(const std::string& url);

} // namespace zorvi::ui::ai
