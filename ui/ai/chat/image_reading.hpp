#pragma once
// Attachments read into data URLs: files from the chooser or the clipboard,
// and a pasted picture. The size and type rules are the composer's.

#include <QMimeData>
#include <QStringList>
#include <string>
#include <vector>

namespace zorvi::ui::ai {

// The files that qualify, as data URLs, no more than the places left beside `attached`.
std::vector<std::string> readImageFiles(const QStringList& paths, std::size_t attached);

// Whether pasting `data` brings images (picture data or image files).
bool holdsImages(const QMimeData& data);
// The images of `data` as data URLs, by the same rules.
std::vector<std::string> readPastedImages(const QMimeData& data, std::size_t attached);

} // namespace zorvi::ui::ai
