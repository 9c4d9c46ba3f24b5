#pragma once
// Writes a picture of the window once it has painted, then ends the event loop.

#include <QString>

class QWidget;

namespace zorvi::app {

// Shows `window`; after its first paint grabs it into `path` (PNG) and quits
// the application with 0, or with 1 and a message when the file cannot be written.
void screenshotWhenPainted(QWidget& window, const QString& path);

} // namespace zorvi::app
