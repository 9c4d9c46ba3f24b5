/*
 * Turns a project and the dialog's choices into plain values: default choices, block titles,
 * drawing options and messages. The functions keep no state; the block id returned by shownBlock()
 * is what previewOptions() expects, with empty standing for the main picture.
 */
#include "ui/export/export_choices.hpp"

#include "ui/drawing/svg_writer.hpp"
#include "ui/export/export_texts.hpp"
#include "ui/layout/tree_layout.hpp"

#include <algorithm>

namespace zorvi::ui::exporting {

ExportChoices defaultChoices(const Project& project) {
    ExportChoices choices;
    const auto name = project.meta.find("name");
    // The type is checked first because get<std::string>() throws on other JSON types. A missing,
    // non-string or empty name ends in the fallback below.
    if (name != project.meta.end() && name->is_string())
        choices.fileName = name->get<std::string>();
    if (choices.fileName.empty()) choices.fileName = text::untitled;
    return choices;
}

std::vector<PreviewBlock> previewBlocks(const Project& project) {
    std::vector<PreviewBlock> blocks;
    for (const LayoutBlock& block : layoutWithBlocks(project).blocks) {
        const Node* node = project.nodes.find(block.nodeId);
        const std::string label = node && !node->label().empty() ? node->label() : block.nodeId;
        blocks.push_back({block.nodeId, "转移" + draw::formatNumber(block.n) + " · " + label});
    }
    return blocks;
}

std::string shownBlock(const ExportChoices& choices, const std::vector<PreviewBlock>& blocks) {
    const bool present = std::ranges::any_of(
        blocks, [&](const PreviewBlock& block) { return block.nodeId == choices.previewBlock; });
    return present ? choices.previewBlock : std::string();
}

DiagramSvgOptions previewOptions(const ExportChoices& choices, const std::string& block) {
    // In merged mode the scope keeps its default and the block is ignored.
    DiagramSvgOptions options;
    if (choices.perBlock)
        options.scope = block.empty() ? DiagramScope::main() : DiagramScope::block(block);
    options.labelMode = choices.labelMode;
    options.caption = choices.caption;
    return options;
}

PerBlockNames perBlockNames(const std::string& fileName) {
    return {fileName + "_主图", fileName + "_断号"};
}

std::string tableRefusal(const std::optional<std::vector<std::string>>& computeError) {
    std::string message(text::fixTreeFirst);
    // No list and an empty list differ: the first adds the general failure text, the second leaves
    // the prefix alone. Errors A and B become "A；B" after the prefix.
    if (!computeError) return message + std::string(text::computeFailed);
    for (std::size_t i = 0; i < computeError->size(); ++i) {
        if (i > 0) message += "；";
        message += (*computeError)[i];
    }
    return message;
}

std::string failureText(const std::string& message) {
    return std::string(text::failed) + message;
}

} // namespace zorvi::ui::exporting
