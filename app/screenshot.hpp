#pragma once
// Writes a picture of the window once it has painted, then ends the event loop.

#include "ui/ai/chat/conversation_file.hpp"

#include <QString>

class QWidget;

namespace zorvi::app {

// Shows `window`; after its first paint grabs it into `path` (PNG) and quits
// the application with 0, or with 1 and a message when the file cannot be written.
void screenshotWhenPainted(QWidget& window, const QString& path);

// Puts `draft` into the chat panel's composer of `window`, as if typed: text,
// mention chips and image thumbnails. Nothing without a panel.
void showComposerDraft(QWidget& window, const ui::ai::ComposerDraft& draft);

} // namespace zorvi::app
