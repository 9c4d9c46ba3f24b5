#pragma once
// A key-value store in memory, for tests; it can be told to refuse writes.

#include "ui/platform/key_value_store.hpp"

#include <map>

namespace zorvi::ui {

class MemoryKeyValueStore : public KeyValueStore {
public:
    std::optional<std::string> get(std::string_view key) const override {
        auto it = values_.find(key);
        if (it == values_.end()) return std::nullopt;
        return it->second;
    }

    bool set(std::string_view key, std::string_view value) override {
        if (failWrites) return false;
        values_.insert_or_assign(std::string(key), std::string(value));
        return true;
    }

    bool failWrites = false;

private:
    std::map<std::string, std::string, std::less<>> values_;
};

} // namespace zorvi::ui
