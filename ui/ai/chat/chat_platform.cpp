/*
 * Pairs the system's image chooser with a link opener that runs the host's command first and turns
 * to the desktop when no outcome comes back or it is not ok.
 */
#include "ui/ai/chat/chat_platform.hpp"

#include "ui/ai/ai_commands.hpp"
#include "ui/platform/when_ready.hpp"

#include <QCoreApplication>
#include <QDesktopServices>

namespace zorvi::ui::ai {

ChatPlatform systemChatPlatform(const host::CommandTable& commands) {
    // The opener holds `commands` by reference, so the table must outlive it.
    return {systemImageChooser(), [&commands](const QUrl& url) {
                whenReady(openUrl(commands, url.toString().toStdString()),
                          QCoreApplication::instance(), [url](std::optional<CommandOutcome> done) {
                              if (!done || !done->ok) QDesktopServices::openUrl(url);
                          });
            }};
}

} // namespace zorvi::ui::ai
