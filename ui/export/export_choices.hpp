#pragma once
// What the export dialog lets the user choose, and what follows from the
// choices: the preview's picture, the per-block file names, the refusal of a
// data table for a tree that does not compute. Plain values, no widgets.

#include "ui/drawing/diagram_files.hpp"
#include "ui/drawing/diagram_picture.hpp"
#include "ui/model/project.hpp"

#include <optional>
#include <string>
#include <vector>

namespace zorvi::ui::exporting {

enum class Content { Tree, Table, Mef };

struct ExportChoices {
    Content content = Content::Tree;
    ImageFormat format = ImageFormat::Png;
    int scale = 2; // PNG only: 1, 2 or 3
    LabelMode labelMode = LabelMode::Full;
    bool perBlock = false;
    std::string caption;      // empty: none
    std::string fileName;     // without extension
    std::string previewBlock; // a break block's node id; empty: the main picture

    friend bool operator==(const ExportChoices&, const ExportChoices&) = default;
};

// The choices each opening starts from: the file name is the project's name,
// or "未命名" when it has none.
ExportChoices defaultChoices(const Project& project);

// A drawn break block as the preview's drop-down offers it.
struct PreviewBlock {
    std::string nodeId;
    std::string title; // "转移{n} · {label}", the node id for a missing label

    friend bool operator==(const PreviewBlock&, const PreviewBlock&) = default;
};

// Every drawn break block in ascending number.
std::vector<PreviewBlock> previewBlocks(const Project& project);

// The block the preview shows: `choices.previewBlock` when it is among
// `blocks`, otherwise the main picture (empty).
std::string shownBlock(const ExportChoices& choices, const std::vector<PreviewBlock>& blocks);

// The picture the preview draws for the choices: merged, or per block the
// main picture or `block`, always with the label mode and caption.
DiagramSvgOptions previewOptions(const ExportChoices& choices, const std::string& block);

// The hint's two names for per-block export: {name}_主图 and {name}_断号.
struct PerBlockNames {
    std::string main;
    std::string block;
};
PerBlockNames perBlockNames(const std::string& fileName);

// The footer's text when the data table is refused: "先修正树再导表：" and the
// compute errors joined with "；", or "计算未通过" when there is no list.
std::string tableRefusal(const std::optional<std::vector<std::string>>& computeError);

// "导出失败：" and the message.
std::string failureText(const std::string& message);

} // namespace zorvi::ui::exporting
