#pragma once
// The real local store: QSettings of organisation and application "Zorvi",
// keys stored as given (e.g. "zorvi.recent").

#include "ui/platform/key_value_store.hpp"

#include <memory>

class QSettings;

namespace zorvi::ui {

class SettingsKeyValueStore : public KeyValueStore {
public:
    // The user's store.
    SettingsKeyValueStore();
    // A store in the INI file at `iniPath` (tests, portable set-ups).
    explicit SettingsKeyValueStore(const std::string& iniPath);
    ~SettingsKeyValueStore() override;

    std::optional<std::string> get(std::string_view key) const override;
    // Written through to disk at once, so a failure shows here.
    bool set(std::string_view key, std::string_view value) override;

private:
    std::unique_ptr<QSettings> settings_;
};

} // namespace zorvi::ui
