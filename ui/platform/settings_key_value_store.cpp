/*
 * Keeps string values in QSettings, converting between UTF-8 and QString on the way in and out.
 */
#include "ui/platform/settings_key_value_store.hpp"

#include <QSettings>
#include <QString>

namespace zorvi::ui {

namespace {

QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

SettingsKeyValueStore::SettingsKeyValueStore()
    : settings_(std::make_unique<QSettings>(QStringLiteral("Zorvi"), QStringLiteral("Zorvi"))) {}

SettingsKeyValueStore::SettingsKeyValueStore(const std::string& iniPath)
    : settings_(std::make_unique<QSettings>(toQString(iniPath), QSettings::IniFormat)) {}

// Defined here because deleting the QSettings needs its full type, which the header only declares.
SettingsKeyValueStore::~SettingsKeyValueStore() = default;

std::optional<std::string> SettingsKeyValueStore::get(std::string_view key) const {
    QVariant value = settings_->value(toQString(key));
    // An unset key gives an invalid variant, which keeps it apart from a stored empty string.
    if (!value.isValid()) return std::nullopt;
    return value.toString().toStdString();
}

bool SettingsKeyValueStore::set(std::string_view key, std::string_view value) {
    settings_->setValue(toQString(key), toQString(value));
    // setValue alone may leave the value in memory; syncing first lets the status show a failed
    // write.
    settings_->sync();
    return settings_->status() == QSettings::NoError;
}

} // namespace zorvi::ui
