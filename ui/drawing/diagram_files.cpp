/*
 * Decides what an export's files are called: the extension, the sanitized base name, and for
 * per-block export a list pairing each name with the scope to draw. perBlockPages puts its `base`
 * into the names as given, so sanitizing is left to exportBaseName.
 */
#include "ui/drawing/diagram_files.hpp"

#include "ui/drawing/base_name.hpp"
#include "ui/drawing/svg_writer.hpp"
#include "ui/layout/tree_layout.hpp"

namespace zorvi::ui {

std::string_view extensionOf(ImageFormat format) {
    return format == ImageFormat::Png ? "png" : "svg";
}

std::string exportBaseName(const Project& project, std::string_view baseName) {
    if (!baseName.empty()) return sanitizeBaseName(baseName);
    const auto name = project.meta.find("name");
    // A missing or non-string name becomes an empty view, so sanitizeBaseName settles that case as
    // well.
    return sanitizeBaseName(name != project.meta.end() && name->is_string()
                                ? name->get_ref<const std::string&>()
                                : std::string_view());
}

std::vector<DiagramPage> perBlockPages(const Project& project, std::string_view base) {
    std::vector<DiagramPage> pages{{std::string(base) + "_主图", DiagramScope::main()}};
    // The blocks the layout draws, already in ascending number.
    for (const LayoutBlock& block : layoutWithBlocks(project).blocks)
        pages.push_back({std::string(base) + "_" + draw::formatNumber(block.n),
                         DiagramScope::block(block.nodeId)});
    return pages;
}

} // namespace zorvi::ui
