#pragma once
// What the chat panel asks of the system: a chooser for images to attach, and
// an opener for the links in answers. Tests give their own.

#include "host/command_table.hpp"
#include "ui/ai/chat/composer.hpp"

#include <QUrl>
#include <functional>

namespace zorvi::ui::ai {

using LinkOpener = std::function<void(const QUrl& url)>;

struct ChatPlatform {
    ImageChooser chooseImages;
    LinkOpener openLink; // unset: links do nothing
};

// The system's file chooser, and links opened by the host's `open_url`, or by
// the desktop's opener when the host cannot.
ChatPlatform systemChatPlatform(const host::CommandTable& commands);

} // namespace zorvi::ui::ai
