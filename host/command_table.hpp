#pragma once
// The table of named commands through which the interface reaches the host.

#include "host/arguments.hpp"
#include "host/command_result.hpp"

#include <QFuture>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zorvi::host {

// Decodes its arguments, then answers; a handler that has to wait (analysis, network)
// returns a future that another thread or later event-loop work completes.
using Handler = std::function<QFuture<CommandResult>(const Arguments&)>;
// Runs to completion on the calling thread.
using SyncHandler = std::function<CommandResult(const Arguments&)>;

class CommandTable {
public:
    // Throws std::logic_error when `name` is already taken.
    void add(std::string name, Handler handler);
    void add_sync(std::string name, SyncHandler handler);

    // Never throws: an unknown name, arguments that are not an object, an argument
    // error or a handler exception all become a failure message string.
    QFuture<CommandResult> invoke(std::string_view name, const Json& args) const;

    std::vector<std::string> names() const;

private:
    // Exact, case-sensitive names.
    std::map<std::string, Handler, std::less<>> handlers_;
};

} // namespace zorvi::host
