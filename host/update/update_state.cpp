#include "host/update/update_state.hpp"

#include "host/update/system_file.hpp"
#include "zorvi/engine/json_reading.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace zorvi::host::update {

std::string state_text(std::string_view skipped) {
    return nlohmann::ordered_json{{"skipped", skipped}}.dump(2);
}

std::optional<std::string> read_skipped(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    if (engine::json_text_refusal(text.view())) return std::nullopt;
    const auto state = nlohmann::json::parse(text.str(), nullptr, false);
    if (!state.is_object()) return std::nullopt;
    const auto skipped = state.find("skipped");
    if (skipped == state.end() || !skipped->is_string()) return std::nullopt;
    return skipped->get<std::string>();
}

void write_skipped(const std::filesystem::path& file, std::string_view version) {
    create_folders(file.parent_path());
    OutputFile out(file);
    out.write(state_text(version));
    out.close();
}

} // namespace zorvi::host::update
