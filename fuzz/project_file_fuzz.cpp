// The project file check and parser on any text. A file that opens must save
// to a text that opens again as the same project.

#include "ui/model/project_file.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const zorvi::ui::ProjectResult opened = zorvi::ui::parseProject(text);
    const auto* project = std::get_if<zorvi::ui::Project>(&opened);
    if (!project) return 0;
    const std::string saved = zorvi::ui::projectToJson(*project);
    const zorvi::ui::ProjectResult reopened = zorvi::ui::parseProject(saved);
    const auto* again = std::get_if<zorvi::ui::Project>(&reopened);
    if (!again || zorvi::ui::projectToJson(*again) != saved) std::abort();
    return 0;
}
