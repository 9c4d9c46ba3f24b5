#pragma once
// The local key-value store that survives restarts (recent files, the
// session, settings): string keys, string values.

#include <optional>
#include <string>
#include <string_view>

namespace zorvi::ui {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    // None when the key was never set.
    virtual std::optional<std::string> get(std::string_view key) const = 0;
    // False when the value could not be stored.
    virtual bool set(std::string_view key, std::string_view value) = 0;
};

} // namespace zorvi::ui
