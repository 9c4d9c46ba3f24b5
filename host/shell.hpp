#pragma once
// Handing links and downloaded installers to the desktop's default application.

#include "host/command_table.hpp"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zorvi::host {

// A refused or failed shell command; what() is the command's failure value.
class ShellError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A program and its arguments, started directly: no shell ever reads them.
struct Launch {
    QString program;
    QStringList arguments;

    bool operator==(const Launch&) const = default;
};

// The desktop's opener for `target` (a link or a file path) as its last argument.
Launch desktop_launch(const QString& target);

// Starts a launch without waiting for it; answers why it could not start, or nothing.
using Starter = std::function<std::optional<std::string>(const Launch&)>;

// The real starter: a detached process.
std::optional<std::string> start_detached(const Launch& launch);

// Opens an http, https or mailto link (white space around it is ignored). A failure to
// start the opener is not reported: callers fall back to opening the link themselves.
void open_url(std::string_view url, const Starter& start);

// Opens an existing dmg, pkg, exe or msi file (extension in any ASCII case).
void open_installer(std::string_view path, const Starter& start);

// `open_url` (url) and `open_installer` (path), starting openers with `start`.
void register_shell_commands(CommandTable& table, Starter start = start_detached);

} // namespace zorvi::host
