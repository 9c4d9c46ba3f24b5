#pragma once
// The host's AI commands as the settings use them: the arguments built in one
// place (an empty key always goes as null, so the host falls back to the
// keychain) and each answer read into what the caller needs.

#include "host/command_table.hpp"

#include <QFuture>
#include <optional>
#include <string>
#include <vector>

namespace zorvi::ui::ai {

// Success, or the host's failure text.
struct CommandOutcome {
    bool ok = false;
    std::string message;
};

// Whether a key is stored for `provider`; any failure answers false.
QFuture<bool> keyStatus(const host::CommandTable& commands, const std::string& provider);
// Stores the key in the keychain.
QFuture<CommandOutcome> setKey(const host::CommandTable& commands, const std::string& provider,
                               const std::string& key);
// A one-token request to the service.
QFuture<CommandOutcome> testConnection(const host::CommandTable& commands,
                                       const std::string& provider, const std::string& model,
                                       const std::string& baseUrl, const std::string& key);
// The service's chat models; none on any failure.
QFuture<std::optional<std::vector<std::string>>> listModels(const host::CommandTable& commands,
                                                            const std::string& provider,
                                                            const std::string& baseUrl,
                                                            const std::string& key);
// Opens an address in the system's browser.
QFuture<CommandOutcome> openUrl(const host::CommandTable& commands, const std::string& url);

} // namespace zorvi::ui::ai
