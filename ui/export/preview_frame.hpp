#pragma once
// One preview of the export dialog: the picture the choices describe, drawn
// with the shape painter into an image that fits a box, and the break blocks
// the drop-down offers. Built on a worker thread; a pure function of its input.

#include "ui/export/export_choices.hpp"

#include <QImage>
#include <QSize>
#include <string>
#include <vector>

namespace zorvi::ui::exporting {

struct PreviewFrame {
    QImage image;                     // device pixels; its ratio set to `pixelRatio`
    std::vector<PreviewBlock> blocks; // filled when the choices ask for one picture per block
    std::string block;                // the block drawn; empty: the merged or main picture
};

// Scales the picture down (never up) to fit `box` logical pixels.
PreviewFrame buildPreviewFrame(const Project& project, const ExportChoices& choices, QSize box,
                               double pixelRatio);

} // namespace zorvi::ui::exporting
