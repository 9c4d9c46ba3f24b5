#pragma once
// The update commands: check_update, update_get_skipped, update_set_skipped
// and download_update (its "update://download-progress" events go to the
// channel named by `on`).

#include "host/command_table.hpp"

#include <QList>
#include <QSslCertificate>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace zorvi::host::update {

struct UpdateSettings {
    std::string manifestUrl;
    std::string current;  // the running version
    std::string platform; // key in the manifest's `downloads` and `platforms`
    std::chrono::milliseconds manifestConnect{8'000};
    std::chrono::milliseconds manifestTotal{15'000};
    std::chrono::milliseconds downloadConnect{10'000};
    std::function<std::filesystem::path()> stateFile;
    std::function<std::filesystem::path()> downloadFolder;
    QList<QSslCertificate> authorities; // trusted besides the system's
};

// The built-in manifest address, this build's version and platform, the
// user's own folders, and the authorities of ZORVI_UPDATE_CA_FILE.
UpdateSettings default_update_settings();

void register_update_commands(CommandTable& table, UpdateSettings settings);

} // namespace zorvi::host::update
