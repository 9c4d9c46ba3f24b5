/*
 * Gathers type and size for each file, lets imagesToAttach choose, and encodes what it chose. A
 * paste is either a set of local files, which takes that same path, or picture data, which is
 * turned into PNG first.
 */
#include "ui/ai/chat/image_reading.hpp"

#include "ui/ai/chat/composer_rules.hpp"
#include "ui/ai/chat/data_url.hpp"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMimeDatabase>
#include <QUrl>

namespace zorvi::ui::ai {
namespace {

QStringList localFiles(const QMimeData& data) {
    QStringList paths;
    for (const QUrl& url : data.urls())
        if (url.isLocalFile()) paths << url.toLocalFile();
    return paths;
}

std::string mimeTypeOf(const QString& path) {
    return QMimeDatabase().mimeTypeForFile(path).name().toStdString();
}

} // namespace

std::vector<std::string> readImageFiles(const QStringList& paths, std::size_t attached) {
    std::vector<ImageFile> files;
    for (const QString& path : paths) files.push_back({mimeTypeOf(path), QFileInfo(path).size()});
    std::vector<std::string> urls;
    // The files list runs parallel to paths, so an index fits both. Contents are read only after
    // the choice, and a chosen file that can't be opened is dropped without another taking its
    // place.
    for (std::size_t index : imagesToAttach(files, attached)) {
        QFile file(paths[static_cast<qsizetype>(index)]);
        if (!file.open(QIODevice::ReadOnly)) continue;
        urls.push_back(dataUrl(file.readAll(), files[index].mimeType));
    }
    return urls;
}

// Looks at types only, not at sizes or free places, so a paste can hold images and still yield
// none.
bool holdsImages(const QMimeData& data) {
    if (data.hasImage()) return true;
    for (const QString& path : localFiles(data))
        if (mimeTypeOf(path).starts_with("image/")) return true;
    return false;
}

// Call it for data that holdsImages accepts: without local files, it takes for granted that there
// is picture data.
std::vector<std::string> readPastedImages(const QMimeData& data, std::size_t attached) {
    if (data.hasUrls()) {
        const QStringList paths = localFiles(data);
        // Local files win over picture data, even if none of them qualifies. Web addresses alone
        // fall through to the picture.
        if (!paths.isEmpty()) return readImageFiles(paths, attached);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    qvariant_cast<QImage>(data.imageData()).save(&buffer, "PNG");
    // The size limit applies to the PNG just encoded, not to the picture's size in memory.
    if (imagesToAttach({{"image/png", png.size()}}, attached).empty()) return {};
    return {dataUrl(png, "image/png")};
}

} // namespace zorvi::ui::ai
