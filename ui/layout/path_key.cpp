#include "ui/layout/path_key.hpp"

namespace zorvi::ui {

void appendPathStep(std::string& key, const std::string& id) {
    key += std::to_string(id.size());
    key += ':';
    key += id;
}

std::string pathKey(const std::vector<std::string>& path) {
    std::string key;
    for (const std::string& id : path) appendPathStep(key, id);
    return key;
}

} // namespace zorvi::ui
